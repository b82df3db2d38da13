/*
 * Carries out the three text commands: fetch the rows, ask the callsign, render the sheets,
 * deliver them to the clipboard, a file or one file per page. All three stop before the callsign
 * question when there are no rows. Progress stands in the status bar while they work and is
 * cleared only on success.
 */
#include "text_output_commands.h"

#include <QString>

#include "ask_callsign.h"
#include "core/errors.h"
#include "desktop.h"
#include "sheets/sheet_rows.h"
#include "sheets/sheet_texts.h"
#include "sheets/text_outputs.h"
#include "sheets/text_sheet.h"
#include "ui_text.h"

namespace {

using quillmark::SheetRowList;

// Above this many rows the one-window-per-page command asks before opening the windows.
constexpr size_t kRowsWithoutConfirmation = 250;

QString SheetText(const std::vector<std::string>& lines) {
    // The sheet is single-byte text, shown as the group lines are.
    return QString::fromLatin1(quillmark::JoinSheetLines(lines));
}

}  // namespace

void ToNotepadAllPages(const UiServices& context) {
    const SheetRowList rows = context.RowsToSend(quillmark::kNoDataForNotepadText);
    // RowsToSend was handed the text for the no-data case, so nothing more is said here.
    if (rows.empty()) {
        return;
    }
    const std::string callsign = context.AskSheetCallsign();
    context.ShowStatus(kRewritingStatus);
    const auto lines = quillmark::RenderSheetText(rows, callsign);
    // The clipboard is filled before the file is written, so a failed write still leaves the user
    // the text to paste.
    context.desktop.SetClipboardText(SheetText(lines));
    const auto path = quillmark::SheetTextFilePath(context.job.folder);
    try {
        quillmark::WriteSheetTextFile(path, lines);
    } catch (const quillmark::FileError& error) {
        // The progress text stays up, showing where the command stopped.
        context.ShowError(error);
        return;
    }
    context.OpenTextFile(path);
    context.SetStatus(QString());
}

void ToNotepadOnePerPage(const UiServices& context) {
    const SheetRowList rows = context.RowsToSend(quillmark::kNoDataForNotepadText);
    if (rows.empty()) {
        return;
    }
    // Exactly 250 rows go ahead unasked, 251 ask. The limit counts rows, while the question names
    // pages, one window each.
    if (rows.size() > kRowsWithoutConfirmation) {
        const QString question = "If you click Yes, " +
                                 QString::number(quillmark::PageCount(rows.size())) +
                                 " Notepad windows will be opened.\n"
                                 "Do you really want to open these windows?";
        if (!context.desktop.AskYesNo(context.parent, "Confirmation", question,
                                      MessageIcon::Warning)) {
            return;
        }
    }
    const std::string callsign = context.AskSheetCallsign();
    context.ShowStatus(kRewritingStatus);
    // Pages are opened from inside the writing loop, so when a later page fails the windows of the
    // earlier ones are already open.
    try {
        quillmark::WriteSheetPageFiles(
            context.job.folder, rows, callsign,
            [&](const std::filesystem::path& path) { context.OpenTextFile(path); });
    } catch (const quillmark::FileError& error) {
        context.ShowError(error);
        return;
    }
    context.SetStatus(QString());
}

void ToClipboard(const UiServices& context) {
    const SheetRowList rows = context.RowsToSend(quillmark::kNoDataForNotepadText);
    if (rows.empty()) {
        return;
    }
    const std::string callsign = context.AskSheetCallsign();
    context.ShowStatus(kGeneratingStatus);
    context.desktop.SetClipboardText(SheetText(quillmark::RenderSheetText(rows, callsign)));
    // Cleared before the message, which would otherwise stand over a progress text for work
    // already done.
    context.SetStatus(QString());
    context.desktop.ShowMessage(context.parent, "Information",
                                "DXCC Record Sheets are generated to the Clipboard.\n"
                                "Open your text processor and select Paste option\n"
                                "(or use CTRL+V)",
                                MessageIcon::Information);
}
