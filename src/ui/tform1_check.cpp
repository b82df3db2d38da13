#include "award/sheet_check.h"
#include "granted_credits_commands.h"
#include "sheet_check_window.h"
#include "sheets/sheet_rows.h"
#include "tform1.h"

void TForm1::Checktherecordsheets1Click() {
    const std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(this, desktop_, folder_);
    if (!granted) {
        return;
    }
    const quillmark::CheckReferences references{
        .entities = entities_,
        .countries = countries_,
        .today = Today(),
        .applicantCall = quillmark::SheetCallsignOf(settings_.callsign),
        .granted = &*granted,
    };
    const quillmark::SheetCheck check =
        quillmark::CheckSheets(groups_.single, groups_.multiple, references);
    auto* window = new SheetCheckWindow(check, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the application, so the groups stay as the check numbered their rows.
    window->setWindowModality(Qt::ApplicationModal);
    connect(window, &SheetCheckWindow::rowChosen, this, [this](std::size_t row) {
        const quillmark::GroupPlace place = quillmark::PlaceOfSheetRow(groups_, row);
        SelectRow(place.kind, static_cast<int>(place.index));
    });
    window->show();
}
