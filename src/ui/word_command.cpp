#include "word_command.h"

#include <QString>
#include <exception>
#include <filesystem>
#include <system_error>

#include "ask_callsign.h"
#include "core/errors.h"
#include "desktop.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "sheets/sheet_rows.h"
#include "sheets/sheet_texts.h"
#include "storage/atomic_file.h"
#include "ui_text.h"

namespace {

QString NoWordProcessorText(const QString& path) {
    return "No word processor is registered for RTF files, so the merged record sheets\n" + path +
           "\ncould not be opened. Install a word processor (LibreOffice Writer, say) or open "
           "the file in one.";
}

}  // namespace

void ToMsWord(const UiServices& context) {
    // Our own RTF word processor; the merged document opens in the desktop's one.
    quillmark::RtfWord word(
        context.job.folder / quillmark::kMergedDocumentFile,
        [&context](const std::filesystem::path& path) {
            const QString shown = FromPath(path);
            Desktop& desktop = context.desktop;
            QWidget* parent = context.parent;
            desktop.OpenWithDesktop(parent, shown, [&desktop, parent, shown](bool opened) {
                if (!opened) {
                    desktop.ShowMessage(parent, "Error", NoWordProcessorText(shown),
                                        MessageIcon::Error);
                }
            });
        });
    ToMsWord(context, word);
}

void ToMsWord(const UiServices& context, quillmark::WordApplication& word) {
    const quillmark::SheetRowList rows = context.RowsToSend(quillmark::kNoDataForWordText);
    if (rows.empty()) {
        return;
    }
    const std::string callsign = context.AskSheetCallsign();
    context.ShowStatus(kRewritingStatus);
    const std::vector<std::string> lines = quillmark::BuildMergeSource(rows, callsign);
    try {
        // Named without a folder: the data source goes to the working folder.
        quillmark::WriteLinesAtomically(quillmark::kMergeSourceFile, lines);
    } catch (const quillmark::FileError& error) {
        // The progress text stays up, showing where the command stopped.
        context.ShowError(error);
        return;
    }
    const quillmark::WordMergeProgress progress{
        [&context](const std::string& text) { context.SetStatus(QString::fromStdString(text)); },
        [&context] {
            if (context.processPendingEvents) {
                context.processPendingEvents();
            }
        }};
    try {
        quillmark::RunWordMerge(word, context.job.folder, lines, progress);
    } catch (const std::exception& error) {
        // The data source was written for this merge alone; a failed merge leaves none behind.
        std::error_code ignored;
        std::filesystem::remove(quillmark::kMergeSourceFile, ignored);
        context.ShowError(error);
    }
}
