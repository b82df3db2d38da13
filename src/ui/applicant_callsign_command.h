#pragma once

#include "ui_services.h"

class QMenu;

/// Adds "Your callsign..." after the File menu's first item: it asks the applicant's callsign the
/// sheets carry, as the sheet outputs do, without starting one, and checks again in the open
/// findings windows of the main window.
void AddApplicantCallsignItem(QMenu& fileMenu, const UiServices& context);
