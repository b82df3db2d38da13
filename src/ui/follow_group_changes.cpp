#include "follow_group_changes.h"

#include <QTimer>
#include <utility>

#include "group_document.h"

void FollowGroupChanges(GroupDocument& document, QObject& window, bool& stale,
                        std::function<void()> refresh) {
    auto mark = [&window, &stale, refresh = std::move(refresh)] {
        if (stale) {
            return;
        }
        stale = true;
        QTimer::singleShot(0, &window, [&stale, refresh] {
            if (stale) {
                refresh();
            }
        });
    };
    QObject::connect(&document, &GroupDocument::rowInserted, &window, mark);
    QObject::connect(&document, &GroupDocument::rowRemoved, &window, mark);
    QObject::connect(&document, &GroupDocument::rowsSwapped, &window, mark);
    QObject::connect(&document, &GroupDocument::groupReset, &window, mark);
}
