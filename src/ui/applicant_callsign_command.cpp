#include "applicant_callsign_command.h"

#include <QAction>
#include <QMenu>

#include "sheet_check_window.h"

void AddApplicantCallsignItem(QMenu& fileMenu, const UiServices& context) {
    // After the first item, "Start a new job", in the group of the job's own settings.
    const QList<QAction*> items = fileMenu.actions();
    QAction* before = items.size() > 1 ? items[1] : nullptr;
    auto* item = new QAction("Your &callsign...", &fileMenu);
    item->setObjectName("Yourcallsign1");
    fileMenu.insertAction(before, item);
    QObject::connect(item, &QAction::triggered, context.parent, [context] {
        context.AskSheetCallsign();
        for (SheetCheckWindow* findings : context.parent->findChildren<SheetCheckWindow*>()) {
            findings->Refresh();
        }
    });
}
