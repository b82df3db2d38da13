#include "applicant_callsign_command.h"

#include <QAction>
#include <QMenu>

#include "ask_callsign.h"
#include "sheet_check_window.h"

void AddApplicantCallsignItem(QMenu& fileMenu, QWidget& window, Desktop& desktop,
                              std::string& storedCallsign) {
    // After the first item, "Start a new job", in the group of the job's own settings.
    const QList<QAction*> items = fileMenu.actions();
    QAction* before = items.size() > 1 ? items[1] : nullptr;
    auto* item = new QAction("Your &callsign...", &fileMenu);
    item->setObjectName("Yourcallsign1");
    fileMenu.insertAction(before, item);
    QObject::connect(item, &QAction::triggered, &window, [&window, &desktop, &storedCallsign] {
        AskCallsign(&window, desktop, storedCallsign);
        for (SheetCheckWindow* findings : window.findChildren<SheetCheckWindow*>()) {
            findings->Refresh();
        }
    });
}
