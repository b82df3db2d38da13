/*
 * Opens the sheet check, which tests both QSO groups against the entity, country and granted
 * credit data. The handler packs the check into a callable the findings window can run, and a
 * finding chosen there leads back to its row in the main window.
 */
#include <chrono>
#include <memory>

#include "award/sheet_check.h"
#include "granted_credits_commands.h"
#include "sheet_check_window.h"
#include "sheets/sheet_rows.h"
#include "side_window_placement.h"
#include "tform1.h"

void TForm1::Checktherecordsheets1Click() {
    std::optional<quillmark::GrantedCredits> loaded = LoadGrantedCredits(this, desktop_, folder_);
    if (!loaded) {
        return;
    }
    // Shared ownership lets each copy of the callable keep the credits alive after this handler
    // returns; the raw pointer in the references relies on that.
    auto granted = std::make_shared<const quillmark::GrantedCredits>(std::move(*loaded));
    // The check runs again whenever the groups change, with the callsign as it stands then.
    auto check = [this, granted] {
        const quillmark::CheckReferences references{
            .entities = entities_,
            .countries = countries_,
            .today = quillmark::UtcDateOf(std::chrono::system_clock::now()),
            .applicantCall = quillmark::SheetCallsignOf(settings_.callsign),
            .granted = granted.get(),
        };
        return quillmark::CheckSheets(groups_.single, groups_.multiple, references);
    };
    // One findings window: opened again, it checks afresh where it stands.
    if (auto* open = findChild<SheetCheckWindow*>(); open != nullptr && open->isVisible()) {
        open->SetCheck(check);
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new SheetCheckWindow(check, Document(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *this);
    connect(window, &SheetCheckWindow::rowChosen, this, [this](std::size_t row) {
        // The sheets number the rows across the groups, so the number is first split into a group
        // and an index within it.
        const quillmark::GroupPlace place = quillmark::PlaceOfSheetRow(groups_, row);
        SelectRow(place.kind, static_cast<int>(place.index));
    });
    window->show();
}
