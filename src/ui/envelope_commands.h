#pragma once

#include "ui_services.h"

/// "Keep only QSOs with new credits...": shows QSOs, pages and new credits before and after and
/// the lines it would set aside, and sets them aside only when the user says Yes.
void KeepOnlyNewCreditsCommand(const UiServices& context);

/// "Bring back the QSOs set aside": puts every set-aside QSO back in the single-QSO list.
void BringBackSetAsideCommand(const UiServices& context);

/// "as ADIF file (sheet order)...": asks where, proposing the user's documents folder, and writes
/// the sheets' rows there as `quillmark-cli sheet adif` does; a failure shows in an "Error" box.
void ExportSheetsAdifCommand(const UiServices& context);
