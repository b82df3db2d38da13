#include "award_progress_command.h"

#include <utility>

#include "applications_commands.h"
#include "granted_credits_commands.h"
#include "side_window_placement.h"

namespace {

struct Credits {
    quillmark::GrantedCredits granted;
    quillmark::PendingSlots pending;
};

// The granted credits and the slots pending in the applications sent, as the files hold them
// now; nothing when either cannot be read (the user has been told).
std::optional<Credits> LoadCredits(QWidget* parent, const AwardProgressContext& context) {
    std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(parent, context.desktop, context.programFolder);
    if (!granted) {
        return std::nullopt;
    }
    std::optional<quillmark::PendingSlots> pending =
        LoadPendingSlots({parent, context.desktop, context.programFolder, context.groups,
                          context.entities, context.countries, context.clock},
                         *granted);
    if (!pending) {
        return std::nullopt;
    }
    return Credits{std::move(*granted), std::move(*pending)};
}

AwardProgressWindow* OpenWindow(QWidget* parent) {
    auto* open = parent->findChild<AwardProgressWindow*>();
    return open != nullptr && open->isVisible() ? open : nullptr;
}

}  // namespace

void OpenAwardProgress(QWidget* parent, AwardProgressContext context) {
    std::optional<Credits> credits = LoadCredits(parent, context);
    if (!credits) {
        return;
    }
    if (AwardProgressWindow* open = OpenWindow(parent)) {
        open->SetCredits(std::move(credits->granted), std::move(credits->pending));
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new AwardProgressWindow(std::move(context), std::move(credits->granted),
                                           std::move(credits->pending), parent);
    // Beside the main window, not over it: the lists show the QSOs it selects.
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *parent);
    window->show();
}

void RefreshOpenAwardProgress(QWidget* parent, const AwardProgressContext& context) {
    AwardProgressWindow* open = OpenWindow(parent);
    if (open == nullptr) {
        return;
    }
    if (std::optional<Credits> credits = LoadCredits(parent, context)) {
        open->SetCredits(std::move(credits->granted), std::move(credits->pending));
    }
}
