#include "sheet_check_command.h"

#include <memory>

#include "applications_commands.h"
#include "award/sheet_check.h"
#include "core/settings.h"
#include "granted_credits_commands.h"
#include "sheet_check_window.h"
#include "sheets/sheet_rows.h"
#include "side_window_placement.h"

void OpenSheetCheck(const SheetCheckContext& context) {
    std::optional<quillmark::GrantedCredits> loaded =
        LoadGrantedCredits(context.parent, context.desktop, context.programFolder);
    if (!loaded) {
        return;
    }
    std::optional<quillmark::PendingSlots> pendingLoaded =
        LoadPendingSlots({context.parent, context.desktop, context.programFolder, context.groups,
                          context.entities, context.countries, context.clock},
                         *loaded);
    if (!pendingLoaded) {
        return;
    }
    auto granted = std::make_shared<const quillmark::GrantedCredits>(std::move(*loaded));
    auto pending = std::make_shared<const quillmark::PendingSlots>(std::move(*pendingLoaded));
    // The check runs again whenever the groups change, with the callsign and the day as they
    // stand then.
    auto check = [context, granted, pending] {
        // Read at each check, so a fee the user has just set shows at the next one.
        const quillmark::FeeTable fees = quillmark::ReadFeeTable(context.programFolder);
        const quillmark::CheckReferences references{
            .entities = context.entities,
            .countries = context.countries,
            .today = quillmark::TodayOf(context.clock),
            .applicantCall = quillmark::SheetCallsignOf(context.applicantCall()),
            .granted = granted.get(),
            .pending = pending.get(),
            .fees = &fees,
        };
        return quillmark::CheckSheets(context.groups.single, context.groups.multiple, references);
    };
    if (auto* open = context.parent->findChild<SheetCheckWindow*>();
        open != nullptr && open->isVisible()) {
        open->SetCheck(check);
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new SheetCheckWindow(check, context.document, context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    QObject::connect(window, &SheetCheckWindow::rowChosen, window,
                     [&groups = context.groups, select = context.selectQso](std::size_t row) {
                         const quillmark::GroupPlace place =
                             quillmark::PlaceOfSheetRow(groups, row);
                         select(place.kind, static_cast<int>(place.index));
                     });
    window->show();
}
