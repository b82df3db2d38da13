#include "award_progress_command.h"

#include "applications_commands.h"
#include "granted_credits_commands.h"
#include "side_window_placement.h"

void OpenAwardProgress(QWidget* parent, AwardProgressContext context) {
    std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(parent, context.desktop, context.programFolder);
    if (!granted) {
        return;
    }
    std::optional<quillmark::PendingSlots> pending =
        LoadPendingSlots({parent, context.desktop, context.programFolder, context.groups,
                          context.entities, context.countries, context.clock},
                         *granted);
    if (!pending) {
        return;
    }
    if (auto* open = parent->findChild<AwardProgressWindow*>();
        open != nullptr && open->isVisible()) {
        open->SetCredits(std::move(*granted), std::move(*pending));
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new AwardProgressWindow(std::move(context), std::move(*granted),
                                           std::move(*pending), parent);
    // Beside the main window, not over it: the lists show the QSOs it selects.
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *parent);
    window->show();
}
