#include "sheet_check_command.h"

#include "award/sheet_check.h"
#include "granted_credits_commands.h"
#include "sheet_check_window.h"
#include "sheets/sheet_rows.h"

void OpenSheetCheck(const SheetCheckContext& context) {
    const std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(context.parent, context.desktop, context.programFolder);
    if (!granted) {
        return;
    }
    const quillmark::CheckReferences references{
        .entities = context.entities,
        .countries = context.countries,
        .today = context.today,
        .applicantCall = quillmark::SheetCallsignOf(context.applicantCall),
        .granted = &*granted,
    };
    const quillmark::SheetCheck check =
        quillmark::CheckSheets(context.groups.single, context.groups.multiple, references);
    auto* window = new SheetCheckWindow(check, context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    QObject::connect(window, &SheetCheckWindow::rowChosen, window,
                     [&groups = context.groups, select = context.selectQso](std::size_t row) {
                         const quillmark::GroupPlace place =
                             quillmark::PlaceOfSheetRow(groups, row);
                         select(place.kind, static_cast<int>(place.index));
                     });
    window->show();
}
