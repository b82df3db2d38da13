#pragma once

#include "ui_services.h"

/// "Import granted credits": asks an ADIF file, reads its granted DXCC credits and, when it
/// has any, replaces the granted-credits file with them and shows the applications sent before
/// today against them. A file without any leaves the old credits in place and says so.
void ImportGrantedCreditsCommand(const UiServices& context);

/// "Clear granted credits": after a confirmation, empties the granted-credits file.
void ClearGrantedCreditsCommand(const UiServices& context);
