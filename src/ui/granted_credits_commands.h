#pragma once

#include <filesystem>
#include <optional>

#include "award/granted_credits.h"
#include "entities/entity_table.h"

class Desktop;
class QWidget;

/// The granted credits of the program folder. Damaged lines of their file are named in one
/// warning box; a file that cannot be read is shown in the error box and gives nothing.
std::optional<quillmark::GrantedCredits> LoadGrantedCredits(
    QWidget* parent, Desktop& desktop, const std::filesystem::path& programFolder);

/// "Import granted credits": asks an ADIF file, reads its granted DXCC credits and, when it
/// has any, replaces the granted-credits file with them. A file without any leaves the old
/// credits in place and says so. True when new credits were stored.
bool ImportGrantedCreditsCommand(QWidget* parent, Desktop& desktop,
                                 const std::filesystem::path& programFolder,
                                 const quillmark::EntityTable& entities);

/// "Clear granted credits": after a confirmation, empties the granted-credits file. True when
/// it was emptied.
bool ClearGrantedCreditsCommand(QWidget* parent, Desktop& desktop,
                                const std::filesystem::path& programFolder);
