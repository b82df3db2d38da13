#include "granted_credits_commands.h"

#include <QStringList>

#include "award/granted_credits_update.h"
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

bool ImportGrantedCreditsCommand(QWidget* parent, Desktop& desktop,
                                 const std::filesystem::path& programFolder,
                                 const quillmark::EntityTable& entities) {
    std::optional<QString> source = desktop.AskOpenFileName(
        parent, "Import granted credits", FromPath(programFolder), kAdifFileFilter);
    if (!source) {
        return false;
    }
    try {
        const std::string path = source->toStdString();
        const quillmark::GrantedCreditsUpdate update = quillmark::StoreImportedCredits(
            programFolder, quillmark::ImportGrantedCredits(path, entities), path);
        desktop.ShowMessage(parent, "Information", FromSystemText(update.report),
                            update.stored ? MessageIcon::Information : MessageIcon::Warning);
        return update.stored;
    } catch (const quillmark::FileError& error) {
        desktop.ShowMessage(parent, "Error", FromSystemText(error.what()), MessageIcon::Error);
    }
    return false;
}

bool ClearGrantedCreditsCommand(QWidget* parent, Desktop& desktop,
                                const std::filesystem::path& programFolder) {
    if (!desktop.AskYesNo(parent, "Confirmation", "Clear all granted credits?",
                          MessageIcon::Warning)) {
        return false;
    }
    try {
        quillmark::WriteGrantedCredits(programFolder, quillmark::GrantedCredits());
        return true;
    } catch (const quillmark::FileError& error) {
        desktop.ShowMessage(parent, "Error", FromSystemText(error.what()), MessageIcon::Error);
        return false;
    }
}
