/*
 * Carries out the steps shared by the sheet commands: building the rows, asking the callsign,
 * reporting errors and opening a finished text file, with each dialog going through the desktop.
 */
#include "sheet_command_context.h"

#include "ask_callsign.h"
#include "desktop.h"
#include "ui_text.h"

quillmark::SheetRowList SheetCommandContext::RowsToSend(std::string_view nothingToSend) const {
    quillmark::SheetRowList rows = quillmark::BuildSheetRows(groups.single, groups.multiple);
    if (rows.empty()) {
        desktop.ShowMessage(parent, "Information", FromSystemText(nothingToSend),
                            MessageIcon::Warning);
    }
    return rows;
}

std::string SheetCommandContext::AskSheetCallsign() const {
    return AskCallsign(parent, desktop, settings.callsign);
}

void SheetCommandContext::ShowError(const QString& text) const {
    desktop.ShowMessage(parent, "Error", text, MessageIcon::Error);
}

void SheetCommandContext::ShowError(const std::exception& error) const {
    ShowError(FromSystemText(error.what()));
}

void SheetCommandContext::OpenTextFile(const std::filesystem::path& path) const {
    const QString shown = FromPath(path);
    // The callback holds its own copies of the viewer function and the path, not this, because it
    // may run after the command and its context are gone.
    desktop.OpenWithDesktop(parent, shown, [show = showInViewer, shown](bool opened) {
        if (!opened && show) {
            show(shown);
        }
    });
}
