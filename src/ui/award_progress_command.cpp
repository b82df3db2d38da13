#include "award_progress_command.h"

#include "granted_credits_commands.h"

void OpenAwardProgress(QWidget* parent, AwardProgressContext context) {
    std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(parent, context.desktop, context.programFolder);
    if (!granted) {
        return;
    }
    auto* window = new AwardProgressWindow(std::move(context), std::move(*granted), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}
