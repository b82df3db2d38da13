#pragma once

class QAction;
class QListView;

/// The two QSO lists under the keyboard: one selected row shown at a time (a row selected in
/// one list clears the other's), and Move up / Move down of the multiple list on Ctrl+Up and
/// Ctrl+Down while that list has the focus, shown in its pop-up menu.
void ConnectListKeys(QListView& single, QListView& multiple, QAction& moveUp, QAction& moveDown);
