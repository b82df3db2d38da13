#include "granted_credits_commands.h"

#include "applications_commands.h"
#include "award/granted_credits_import.h"
#include "award_files_document.h"
#include "core/errors.h"
#include "desktop.h"
#include "ui_text.h"

void ImportGrantedCreditsCommand(const UiServices& context) {
    std::optional<QString> source = context.desktop.AskOpenFileName(
        context.parent, "Import granted credits", FromPath(context.job.folder), kAdifFileFilter);
    if (!source) {
        return;
    }
    bool stored = false;
    try {
        const std::string path = source->toStdString();
        const quillmark::GrantedCreditsUpdate update = context.awardFiles.StoreImportedCredits(
            quillmark::ImportGrantedCredits(path, context.job.entities), path);
        context.desktop.ShowMessage(
            context.parent, "Information", FromSystemText(update.report),
            update.stored ? MessageIcon::Information : MessageIcon::Warning);
        stored = update.stored;
    } catch (const quillmark::FileError& error) {
        context.ShowError(error);
    }
    if (stored) {
        ReconcileAfterImportCommand(context);
    }
}

void ClearGrantedCreditsCommand(const UiServices& context) {
    if (!context.desktop.AskYesNo(context.parent, "Confirmation", "Clear all granted credits?",
                                  MessageIcon::Warning)) {
        return;
    }
    try {
        context.awardFiles.ClearGrantedCredits();
    } catch (const quillmark::FileError& error) {
        context.ShowError(error);
    }
}
