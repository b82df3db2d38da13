#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/calendar_date.h"
#include "core/qso_groups.h"
#include "entities/entity_table.h"

class Desktop;
class QWidget;

/// What the sheet check reads of the main window, for the length of one command.
struct SheetCheckContext {
    QWidget* parent = nullptr;
    std::filesystem::path programFolder;
    const quillmark::QsoGroups& groups;
    const quillmark::EntityTable& entities;
    const quillmark::CountryList& countries;
    std::string applicantCall;  // the stored callsign, checked as the sheets would carry it
    quillmark::CalendarDate today;
    Desktop& desktop;
    /// Selects a QSO in the main window's list of its group; called while the findings are
    /// open.
    std::function<void(quillmark::GroupKind kind, int row)> selectQso;
};

/// "Check the record sheets": checks both groups, the granted credits taken into account, and
/// opens the findings, modal to the application so that the groups stay as the check numbered
/// their rows; choosing a finding selects its QSO. Nothing happens when the granted credits
/// cannot be read.
void OpenSheetCheck(const SheetCheckContext& context);
