#pragma once

#include "ui_services.h"

/// "Check the record sheets": checks both groups, the granted credits and the slots pending in
/// applications sent taken into account, and shows the findings in an ordinary window beside
/// the main one that checks again whenever the groups or the award files change; choosing a
/// finding selects its QSO. Chosen again, the open window checks afresh and comes to the front.
/// Nothing happens when the granted credits or the applications cannot be read.
void OpenSheetCheck(const UiServices& context);
