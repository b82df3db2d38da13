#include <QListView>

#include "core/errors.h"
#include "desktop.h"
#include "tform1.h"
#include "tform1_widgets.h"

using quillmark::GroupKind;

namespace {

constexpr const char* kSelectFirst = "You must select QSO first !";

}  // namespace

bool TForm1::StoreGroup(GroupKind kind) {
    try {
        quillmark::RewriteGroupFile(folder_, groups_, kind);
        return true;
    } catch (const std::exception& error) {
        ShowError(QString::fromLocal8Bit(error.what()));
        return false;
    }
}

void TForm1::DeleteSelected(GroupKind kind) {
    const int row = SelectedRow(kind);
    if (row < 0) {
        ShowError(kSelectFirst);
        return;
    }
    if (!desktop_.AskYesNo(this, "Confirmation", "Do you really want \nto delete this QSO?",
                           MessageIcon::Warning)) {
        return;
    }
    groups_.Of(kind).Remove(static_cast<size_t>(row));
    GroupRowRemoved(kind, row);
    SelectRow(kind, -1);
    StoreGroup(kind);
    // The caption follows the list even when the file could not be written.
    UpdateGroupCaption(kind);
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
        ShowError(kSelectFirst);
        return;
    }
    const quillmark::QsoLine line = groups_.single[static_cast<size_t>(row)];
    groups_.multiple.Append(line);
    GroupRowInserted(GroupKind::Multiple, static_cast<int>(groups_.multiple.size()) - 1);
    SelectFirstEqual(GroupKind::Multiple, line);
    groups_.single.Remove(static_cast<size_t>(row));
    GroupRowRemoved(GroupKind::Single, row);
    SelectRow(GroupKind::Single, -1);
    ListBox3->setFocus(Qt::OtherFocusReason);
    // The group that gains the line is stored first: when the second write fails, the line
    // stands in both files rather than in neither.
    if (StoreGroup(GroupKind::Multiple)) {
        StoreGroup(GroupKind::Single);
    }
    UpdateGroupCaption(GroupKind::Single);
    UpdateGroupCaption(GroupKind::Multiple);
}

void TForm1::MoveQSOtoSingleQSOsgroup1Click() {
    const int row = SelectedRow(GroupKind::Multiple);
    if (row < 0) {
        ShowError(kSelectFirst);
        return;
    }
    // Appended, not inserted in order: it finds its place at the next start-up.
    const quillmark::QsoLine line = groups_.multiple[static_cast<size_t>(row)];
    groups_.single.Append(line);
    GroupRowInserted(GroupKind::Single, static_cast<int>(groups_.single.size()) - 1);
    SelectFirstEqual(GroupKind::Single, line);
    groups_.multiple.Remove(static_cast<size_t>(row));
    GroupRowRemoved(GroupKind::Multiple, row);
    const bool stored = StoreGroup(GroupKind::Single) && StoreGroup(GroupKind::Multiple);
    if (stored) {
        // Both files now hold the multiple list's order too.
        groups_.multipleOrderChanged = false;
    }
    SelectRow(GroupKind::Multiple, -1);
    ListBox2->setFocus(Qt::OtherFocusReason);
    UpdateGroupCaption(GroupKind::Single);
    UpdateGroupCaption(GroupKind::Multiple);
}

void TForm1::MoveQSOup1Click() {
    const int row = SelectedRow(GroupKind::Multiple);
    if (row < 0) {
        ShowError(kSelectFirst);
        return;
    }
    if (row == 0) {
        return;
    }
    groups_.multiple.Swap(static_cast<size_t>(row - 1), static_cast<size_t>(row));
    multipleModel_->RowsSwapped(row - 1);
    SelectRow(GroupKind::Multiple, row - 1);
    groups_.multipleOrderChanged = true;
}

void TForm1::MoveQSOdown1Click() {
    const int row = SelectedRow(GroupKind::Multiple);
    if (row < 0) {
        ShowError(kSelectFirst);
        return;
    }
    if (static_cast<size_t>(row) + 1 >= groups_.multiple.size()) {
        return;
    }
    groups_.multiple.Swap(static_cast<size_t>(row), static_cast<size_t>(row + 1));
    multipleModel_->RowsSwapped(row);
    SelectRow(GroupKind::Multiple, row + 1);
    groups_.multipleOrderChanged = true;
}

void TForm1::ListBox3FocusLost() {
    if (!groups_.multipleOrderChanged) {
        return;
    }
    // The flag stays set when a file could not be written, so the next focus change retries.
    if (StoreGroup(GroupKind::Single) && StoreGroup(GroupKind::Multiple)) {
        groups_.multipleOrderChanged = false;
    }
}

void TForm1::CopySelectedCall(GroupKind kind) {
    const int row = SelectedRow(kind);
    if (row < 0) {
        return;
    }
    const auto call = quillmark::TrimBlanks(
        quillmark::Columns(groups_.Of(kind)[static_cast<size_t>(row)], 21, 35));
    desktop_.SetClipboardText(
        QString::fromLatin1(call.data(), static_cast<qsizetype>(call.size())));
}

void TForm1::CopyCalltoClipboard1Click() {
    CopySelectedCall(GroupKind::Single);
}

void TForm1::CopyCalltoClipboard2Click() {
    CopySelectedCall(GroupKind::Multiple);
}

void TForm1::Startanewjob1Click() {
    if ((!groups_.single.empty() || !groups_.multiple.empty()) &&
        !desktop_.AskYesNo(this, "", "All data will be deleted !\n     Are you sure ?",
                           MessageIcon::Warning)) {
        return;
    }
    try {
        quillmark::ClearGroups(folder_, groups_);
    } catch (const std::exception& error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    }
    GroupReset(GroupKind::Single);
    GroupReset(GroupKind::Multiple);
    UpdateGroupCaption(GroupKind::Single);
    UpdateGroupCaption(GroupKind::Multiple);
    DrawColumnLines();
}
