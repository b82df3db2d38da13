#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/clock.h"
#include "core/qso_groups.h"
#include "entities/entity_table.h"

class Desktop;
class GroupDocument;
class QWidget;

/// What the sheet check reads of the main window, for as long as its findings are open.
struct SheetCheckContext {
    QWidget* parent = nullptr;
    std::filesystem::path programFolder;
    const quillmark::QsoGroups& groups;
    GroupDocument& document;
    const quillmark::EntityTable& entities;
    const quillmark::CountryList& countries;
    /// The stored callsign as it stands when the check runs, checked as the sheets would carry
    /// it.
    std::function<std::string()> applicantCall;
    quillmark::Clock clock;
    Desktop& desktop;
    /// Selects a QSO in the main window's list of its group; called while the findings are
    /// open.
    std::function<void(quillmark::GroupKind kind, int row)> selectQso;
};

/// "Check the record sheets": checks both groups, the granted credits and the slots pending in
/// applications sent taken into account, and
/// shows the findings in an ordinary window beside the main one that checks again whenever the
/// groups change; choosing a finding selects its QSO. Chosen again, the open window checks
/// afresh and comes to the front. Nothing happens when the granted credits or the applications
/// cannot be read.
void OpenSheetCheck(const SheetCheckContext& context);
