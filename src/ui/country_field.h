#pragma once

class QComboBox;

/// Widens the Country field over its neighbours while it has the focus, so the longest name of
/// its list shows whole as it is typed or chosen; it takes its own width again when the focus
/// leaves (not for its own drop-down).
void WidenWhileFocused(QComboBox& field);
