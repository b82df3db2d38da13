#pragma once

#include <filesystem>

#include "core/clock.h"
#include "core/qso_groups.h"
#include "entities/entity_table.h"

class Desktop;
class GroupDocument;
class QWidget;

/// What the envelope commands work on: the window's folder, groups and document.
struct EnvelopeCommandContext {
    QWidget* parent;
    Desktop& desktop;
    const std::filesystem::path& programFolder;
    const quillmark::QsoGroups& groups;
    GroupDocument& document;
    const quillmark::EntityTable& entities;
    const quillmark::CountryList& countries;
    quillmark::Clock clock;  // today: what lies in the future, and the century of a QSO's year
};

/// "Keep only QSOs with new credits...": shows QSOs, pages and new credits before and after and
/// the lines it would set aside, and sets them aside only when the user says Yes.
void KeepOnlyNewCreditsCommand(const EnvelopeCommandContext& context);

/// "Bring back the QSOs set aside": puts every set-aside QSO back in the single-QSO list.
void BringBackSetAsideCommand(const EnvelopeCommandContext& context);

/// "as ADIF file (sheet order)...": asks where, proposing the user's documents folder, and writes
/// the sheets' rows there as `quillmark-cli sheet adif` does; a failure shows in an "Error" box.
void ExportSheetsAdifCommand(const EnvelopeCommandContext& context);
