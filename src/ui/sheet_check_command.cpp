#include "sheet_check_command.h"

#include <memory>

#include "award/sheet_check.h"
#include "award_files_document.h"
#include "sheet_check_window.h"
#include "side_window_placement.h"
#include "storage/settings.h"

namespace {

// The check over the groups as they stand, with the granted credits and the pending slots as
// the files hold them now; nothing when either cannot be read (the user has been told).
std::optional<std::function<quillmark::SheetCheck()>> CheckNow(const UiServices& context) {
    std::optional<quillmark::GrantedCredits> loaded = context.LoadGrantedCredits();
    if (!loaded) {
        return std::nullopt;
    }
    std::optional<quillmark::PendingSlots> pendingLoaded = context.LoadPendingSlots(*loaded);
    if (!pendingLoaded) {
        return std::nullopt;
    }
    auto granted = std::make_shared<const quillmark::GrantedCredits>(std::move(*loaded));
    auto pending = std::make_shared<const quillmark::PendingSlots>(std::move(*pendingLoaded));
    // The check runs again whenever the groups change, with the callsign and the day as they
    // stand then.
    return [context, granted, pending] {
        const quillmark::Job& job = context.job;
        // Read at each check, so a fee the user has just set shows at the next one.
        const quillmark::FeeTable fees = quillmark::ReadFeeTable(job.folder);
        quillmark::CheckReferences references = job.References(granted.get(), pending.get());
        references.applicantCall = quillmark::SheetCallsignOf(job.settings.callsign);
        references.fees = &fees;
        return quillmark::CheckSheets(job.groups.single, job.groups.multiple, references);
    };
}

}  // namespace

void OpenSheetCheck(const UiServices& context) {
    std::optional<std::function<quillmark::SheetCheck()>> check = CheckNow(context);
    if (!check) {
        return;
    }
    if (auto* open = context.parent->findChild<SheetCheckWindow*>();
        open != nullptr && open->isVisible()) {
        open->SetCheck(*check);
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new SheetCheckWindow(*check, context.document, context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    QObject::connect(window, &SheetCheckWindow::rowChosen, window,
                     [&groups = context.job.groups, select = context.selectQso](std::size_t row) {
                         const quillmark::GroupPlace place =
                             quillmark::PlaceOfSheetRow(groups, row);
                         select(place.kind, static_cast<int>(place.index));
                     });
    QObject::connect(&context.awardFiles, &AwardFilesDocument::changed, window, [window, context] {
        if (std::optional<std::function<quillmark::SheetCheck()>> check = CheckNow(context)) {
            window->SetCheck(*check);
        }
    });
    window->show();
}
