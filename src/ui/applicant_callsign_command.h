#pragma once

class QMenu;
class TForm1;

/// Adds "Your callsign..." after the File menu's first item: it asks the applicant's callsign the
/// sheets carry, as the sheet outputs do, without starting one, and checks again in an open
/// findings window.
void AddApplicantCallsignItem(TForm1& window, QMenu& fileMenu);
