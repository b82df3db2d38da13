#pragma once

#include <functional>

class GroupDocument;
class QObject;

/// Lets a side window follow the lists: every change the document signals sets `stale`, and
/// `refresh` runs once from the event loop for a burst of changes, unless the window refreshed
/// in between (and cleared `stale`). While stale, the rows the window shows may name other QSOs
/// and none may be chosen from them. The connections end with the window.
void FollowGroupChanges(GroupDocument& document, QObject& window, bool& stale,
                        std::function<void()> refresh);
