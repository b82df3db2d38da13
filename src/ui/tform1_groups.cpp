/*
 * Commands on the selected rows of the QSO lists: delete, move between the groups, reorder, copy a
 * call and start a new job. Each row command reads the selection first, where a negative row means
 * none, and changes go through the document, after which the selection is set to match.
 */
#include <QListView>

#include "desktop.h"
#include "group_document.h"
#include "tform1.h"
#include "tform1_widgets.h"
#include "ui_text.h"

using quillmark::GroupKind;

namespace {}  // namespace

void TForm1::DeleteSelected(GroupKind kind) {
    const int row = SelectedRow(kind);
    if (row < 0) {
        ShowError(kSelectFirstText);
        return;
    }
    if (!desktop_.AskYesNo(this, "Confirmation", "Do you really want \nto delete this QSO?",
                           MessageIcon::Warning)) {
        return;
    }
    document_->Delete(kind, static_cast<size_t>(row));
    SelectRow(kind, -1);
}

void TForm1::DeleteQSO1Click() {
    DeleteSelected(GroupKind::Single);
}

void TForm1::DeleteQSO2Click() {
    DeleteSelected(GroupKind::Multiple);
}

void TForm1::MoveQSOtoMultipleQSOsGroup1Click() {
    const int row = SelectedRow(GroupKind::Single);
    if (row < 0) {
        ShowError(kSelectFirstText);
        return;
    }
    // A copy, taken before the move because the row leaves this group; the copy is then what finds
    // the QSO in the other list.
    const quillmark::QsoLine line = job_.groups.single[static_cast<size_t>(row)];
    document_->MoveToMultiple(static_cast<size_t>(row));
    SelectFirstEqual(GroupKind::Multiple, line);
    SelectRow(GroupKind::Single, -1);
    ListBox3->setFocus(Qt::OtherFocusReason);
}

void TForm1::MoveQSOtoSingleQSOsgroup1Click() {
    const int row = SelectedRow(GroupKind::Multiple);
    if (row < 0) {
        ShowError(kSelectFirstText);
        return;
    }
    const quillmark::QsoLine line = job_.groups.multiple[static_cast<size_t>(row)];
    document_->MoveToSingle(static_cast<size_t>(row));
    // Searched for by content, as the row number from the old list means nothing here. With
    // several equal lines the first one is selected.
    SelectFirstEqual(GroupKind::Single, line);
    SelectRow(GroupKind::Multiple, -1);
    ListBox2->setFocus(Qt::OtherFocusReason);
}

void TForm1::MoveSelectedBy(int step) {
    const int row = SelectedRow(GroupKind::Multiple);
    if (row < 0) {
        ShowError(kSelectFirstText);
        return;
    }
    const auto moved = step < 0 ? document_->MoveUp(static_cast<size_t>(row))
                                : document_->MoveDown(static_cast<size_t>(row));
    // The selection follows the QSO only if it really moved: row 3 with step -1 becomes row 2,
    // while a refused move leaves the selection alone.
    if (moved.Changed()) {
        SelectRow(GroupKind::Multiple, row + step);
    }
}

void TForm1::MoveQSOup1Click() {
    MoveSelectedBy(-1);
}

void TForm1::MoveQSOdown1Click() {
    MoveSelectedBy(+1);
}

void TForm1::ListBox3FocusLost() {
    // MoveSelectedBy does not ask for this itself, so a series of moves can be stored together
    // once the list loses focus.
    document_->StoreReordering();
}

void TForm1::CopySelectedCall(GroupKind kind) {
    const int row = SelectedRow(kind);
    if (row < 0) {
        // Without a selection this does nothing, not even show a message, and the clipboard keeps
        // its content.
        return;
    }
    const quillmark::QsoLine line = job_.groups.Of(kind)[static_cast<size_t>(row)];
    // The call is a view and not a string of its own, so the line must outlive it until the
    // clipboard text is made.
    const std::string_view call = quillmark::CallOf(line);
    desktop_.SetClipboardText(
        QString::fromLatin1(call.data(), static_cast<qsizetype>(call.size())));
    // The clipboard now holds a call, so it no longer counts as holding sheets.
    sheetsOnClipboard_ = false;
}

void TForm1::CopyCalltoClipboard1Click() {
    CopySelectedCall(GroupKind::Single);
}

void TForm1::CopyCalltoClipboard2Click() {
    CopySelectedCall(GroupKind::Multiple);
}

void TForm1::Startanewjob1Click() {
    // The question is asked only if at least one group has a QSO; with both empty the new job
    // starts at once.
    if ((!job_.groups.single.empty() || !job_.groups.multiple.empty()) &&
        !desktop_.Ask(this, {.text = "All data will be deleted !\n     Are you sure ?",
                             .spokenCaption = "Start a new job"})) {
        return;
    }
    document_->StartNewJob();
    DrawColumnLines();
}
