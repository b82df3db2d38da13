#include "group_document.h"

#include "storage/set_aside_commands.h"
#include "ui_text.h"

using quillmark::GroupChange;
using quillmark::GroupCommandResult;
using quillmark::GroupKind;

GroupDocument::GroupDocument(std::filesystem::path folder, quillmark::QsoGroups& groups,
                             QObject* parent)
    : QObject(parent), folder_(std::move(folder)), files_(folder_), groups_(groups) {}

GroupCommandResult GroupDocument::Publish(GroupCommandResult result) {
    for (const GroupChange& change : result.changes) {
        const int row = static_cast<int>(change.row);
        switch (change.kind) {
            case GroupChange::Kind::Inserted:
                emit rowInserted(change.group, row);
                break;
            case GroupChange::Kind::Removed:
                emit rowRemoved(change.group, row);
                break;
            case GroupChange::Kind::Swapped:
                emit rowsSwapped(change.group, row);
                break;
            case GroupChange::Kind::Reset:
                emit groupReset(change.group);
                break;
        }
    }
    if (result.Failed()) {
        emit failed(FromSystemText(result.error));
    }
    for (GroupKind kind : result.captions) {
        emit captionChanged(
            kind, QString::fromStdString(quillmark::GroupCaption(kind, groups_.Of(kind).size())));
    }
    return result;
}

GroupCommandResult GroupDocument::Add(GroupKind kind, const quillmark::QsoLine& line) {
    return Publish(quillmark::AddQso(files_, groups_, kind, line));
}

GroupCommandResult GroupDocument::ReplaceEdited(GroupKind kind, size_t row,
                                                const quillmark::QsoLine& line) {
    return Publish(quillmark::ReplaceEditedQso(files_, groups_, kind, row, line));
}

GroupCommandResult GroupDocument::Delete(GroupKind kind, size_t row) {
    return Publish(quillmark::DeleteQso(files_, groups_, kind, row));
}

GroupCommandResult GroupDocument::MoveToMultiple(size_t row) {
    return Publish(quillmark::MoveToMultiple(files_, groups_, row));
}

GroupCommandResult GroupDocument::MoveToSingle(size_t row) {
    return Publish(quillmark::MoveToSingle(files_, groups_, row));
}

GroupCommandResult GroupDocument::MoveUp(size_t row) {
    return Publish(quillmark::MoveQsoUp(groups_, row));
}

GroupCommandResult GroupDocument::MoveDown(size_t row) {
    return Publish(quillmark::MoveQsoDown(groups_, row));
}

GroupCommandResult GroupDocument::StoreReordering() {
    return Publish(quillmark::StoreReordering(files_, groups_));
}

GroupCommandResult GroupDocument::StartNewJob() {
    return Publish(quillmark::StartNewJob(files_, groups_));
}

quillmark::ImportResult GroupDocument::ImportAdif(const std::string& source,
                                                  const quillmark::EntityTable& entities,
                                                  const quillmark::ImportCallbacks& callbacks,
                                                  const quillmark::ImportOptions& options) {
    quillmark::ImportResult result =
        quillmark::RunAdifImport(folder_, source, groups_, entities, callbacks, options);
    if (result.added > 0) {
        Publish({.changes = {{GroupKind::Single, GroupChange::Kind::Reset}},
                 .captions = {},
                 .error = {}});
    }
    // Sheets Quillmark wrote bring their multiple-QSO rows back to that list.
    if (result.addedMultiple > 0) {
        Publish({.changes = {{GroupKind::Multiple, GroupChange::Kind::Reset}},
                 .captions = {GroupKind::Multiple},
                 .error = {}});
    }
    return result;
}

void GroupDocument::ShowImportCount(size_t count) {
    emit captionChanged(GroupKind::Single,
                        QString::fromStdString(quillmark::GroupCaption(GroupKind::Single, count)));
}

GroupCommandResult GroupDocument::SetAside(const std::vector<size_t>& singleRows) {
    return Publish(quillmark::SetAsideSingleQsos(folder_, groups_, singleRows));
}

GroupCommandResult GroupDocument::RestoreSetAside() {
    return Publish(quillmark::RestoreSetAsideQsos(folder_, groups_));
}
