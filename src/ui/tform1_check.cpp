#include <chrono>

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
        .today = quillmark::UtcDateOf(std::chrono::system_clock::now()),
        .applicantCall = quillmark::SheetCallsignOf(settings_.callsign),
        .granted = &*granted,
    };
    const quillmark::SheetCheck check =
        quillmark::CheckSheets(groups_.single, groups_.multiple, references);
    auto* window = new SheetCheckWindow(check, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Rows are numbered over both groups as they stood at the check; modal to the application,
    // so they stay so while the findings are shown.
    window->setWindowModality(Qt::ApplicationModal);
    const std::size_t singleCount = groups_.single.size();
    connect(window, &SheetCheckWindow::rowChosen, this, [this, singleCount](std::size_t row) {
        const bool single = row <= singleCount;
        SelectRow(single ? quillmark::GroupKind::Single : quillmark::GroupKind::Multiple,
                  static_cast<int>(single ? row - 1 : row - 1 - singleCount));
    });
    window->show();
}
