#include "granted_credits_commands.h"

#include <QStringList>

#include "award/granted_credits_import.h"
#include "core/errors.h"
#include "desktop.h"
#include "ui_text.h"

std::optional<quillmark::GrantedCredits> LoadGrantedCredits(
    QWidget* parent, Desktop& desktop, const std::filesystem::path& programFolder) {
    try {
        quillmark::GrantedCreditsRead read = quillmark::ReadGrantedCredits(programFolder);
        if (!read.damagedLines.empty()) {
            desktop.ShowMessage(parent, "Information", FromSystemText(read.damagedLines),
                                MessageIcon::Warning);
        }
        return std::move(read.credits);
    } catch (const quillmark::FileError& error) {
        desktop.ShowMessage(parent, "Error", FromSystemText(error.what()), MessageIcon::Error);
        return std::nullopt;
    }
}

void ImportGrantedCreditsCommand(QWidget* parent, Desktop& desktop,
                                 const std::filesystem::path& programFolder,
                                 const quillmark::EntityTable& entities) {
    std::optional<QString> source =
        desktop.AskOpenFileName(parent, "Import granted credits", FromPath(programFolder),
                                "ADIF files (*.adi *.adif);;All files (*)");
    if (!source) {
        return;
    }
    try {
        quillmark::GrantedImport import =
            quillmark::ImportGrantedCredits(source->toStdString(), entities);
        QString report = FromSystemText(quillmark::GrantedImportReport(import));
        if (import.credits.Empty()) {
            // Most likely the wrong file: the credits kept so far are not thrown away for it.
            desktop.ShowMessage(parent, "Information",
                                report + "\nNo granted DXCC credit in " + *source +
                                    ": the granted credits stay as they were.",
                                MessageIcon::Warning);
            return;
        }
        quillmark::WriteGrantedCredits(programFolder, import.credits);
        desktop.ShowMessage(parent, "Information", report, MessageIcon::Information);
    } catch (const quillmark::FileError& error) {
        desktop.ShowMessage(parent, "Error", FromSystemText(error.what()), MessageIcon::Error);
    }
}

void ClearGrantedCreditsCommand(QWidget* parent, Desktop& desktop,
                                const std::filesystem::path& programFolder) {
    if (!desktop.AskYesNo(parent, "Confirmation", "Clear all granted credits?",
                          MessageIcon::Warning)) {
        return;
    }
    try {
        quillmark::WriteGrantedCredits(programFolder, quillmark::GrantedCredits());
    } catch (const quillmark::FileError& error) {
        desktop.ShowMessage(parent, "Error", FromSystemText(error.what()), MessageIcon::Error);
    }
}
