/*
 * Menu handlers for award progress and granted credits. The progress handler loads the credits
 * first, then hands them to a window already on screen or builds a new one; the other two pass
 * straight on to the import and clear commands.
 */
#include "award_progress_window.h"
#include "granted_credits_commands.h"
#include "side_window_placement.h"
#include "tform1.h"

void TForm1::Awardprogress1Click() {
    std::optional<quillmark::GrantedCredits> granted = LoadGrantedCredits(this, desktop_, folder_);
    if (!granted) {
        return;
    }
    // One grid: opened again, it counts afresh where it stands.
    if (auto* open = findChild<AwardProgressWindow*>(); open != nullptr && open->isVisible()) {
        // The credits are moved out here and again further down; the return between them keeps the
        // second move from getting an emptied object.
        open->SetGranted(std::move(*granted));
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new AwardProgressWindow(
        AwardProgressContext{
            .programFolder = folder_,
            .groups = groups_,
            .document = Document(),
            .countries = countries_,
            .desktop = desktop_,
            .selectQso = [this](quillmark::GroupKind kind, int row) { SelectRow(kind, row); },
        },
        std::move(*granted), this);
    // Beside the main window, not over it: the lists show the QSOs it selects.
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *this);
    window->show();
}

void TForm1::ImportGrantedCredits1Click() {
    ImportGrantedCreditsCommand(this, desktop_, folder_, entities_);
}

void TForm1::ClearGrantedCredits1Click() {
    ClearGrantedCreditsCommand(this, desktop_, folder_);
}
