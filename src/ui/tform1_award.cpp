#include "award_progress_window.h"
#include "granted_credits_commands.h"
#include "tform1.h"

void TForm1::Awardprogress1Click() {
    std::optional<quillmark::GrantedCredits> granted = LoadGrantedCredits(this, desktop_, folder_);
    if (!granted) {
        return;
    }
    auto* window = new AwardProgressWindow(
        AwardProgressContext{
            .programFolder = folder_,
            .groups = groups_,
            .entities = entities_,
            .countries = countries_,
            .desktop = desktop_,
            .selectQso = [this](quillmark::GroupKind kind, int row) { SelectRow(kind, row); },
        },
        std::move(*granted), this);
    // Modal to the application, so the groups stay as the grid counted them; not run in a
    // nested loop, so the main window's lists behind it show the selected QSOs.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

void TForm1::ImportGrantedCredits1Click() {
    ImportGrantedCreditsCommand(this, desktop_, folder_, entities_);
}

void TForm1::ClearGrantedCredits1Click() {
    ClearGrantedCreditsCommand(this, desktop_, folder_);
}
