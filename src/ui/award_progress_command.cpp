/*
 * Loads the credits and shows them in the progress window, reusing the one already open. Both
 * loads come before the window is looked for, so a failed load leaves an open window as it was.
 */
#include "award_progress_command.h"

#include <utility>

#include "award_progress_window.h"
#include "side_window_placement.h"

void OpenAwardProgress(const UiServices& context) {
    std::optional<quillmark::GrantedCredits> granted = context.LoadGrantedCredits();
    if (!granted) {
        return;
    }
    std::optional<quillmark::PendingSlots> pending = context.LoadPendingSlots(*granted);
    if (!pending) {
        return;
    }
    // A closed window may remain a child until its deferred deletion, so a hidden one is not
    // reused.
    if (auto* open = context.parent->findChild<AwardProgressWindow*>();
        open != nullptr && open->isVisible()) {
        open->SetCredits(std::move(*granted), std::move(*pending));
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window =
        new AwardProgressWindow(context, std::move(*granted), std::move(*pending), context.parent);
    // Beside the main window, not over it: the lists show the QSOs it selects.
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    window->show();
}
