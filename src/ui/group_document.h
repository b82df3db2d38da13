#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <vector>

#include "core/group_commands.h"

/// The one way the window changes its QSO groups: each edit runs a command of the core, then
/// this object signals what changed, so the lists and captions follow without knowing which
/// command ran.
class GroupDocument : public QObject {
    Q_OBJECT
  public:
    GroupDocument(std::filesystem::path folder, quillmark::QsoGroups& groups, QObject* parent);

    /// Each runs its core command (see group_commands.h), signals its changes, its failure
    /// and its captions in that order, and gives its result.
    quillmark::GroupCommandResult Add(quillmark::GroupKind kind, const quillmark::QsoLine& line);
    quillmark::GroupCommandResult ReplaceEdited(quillmark::GroupKind kind, size_t row,
                                                const quillmark::QsoLine& line);
    quillmark::GroupCommandResult Delete(quillmark::GroupKind kind, size_t row);
    quillmark::GroupCommandResult MoveToMultiple(size_t row);
    quillmark::GroupCommandResult MoveToSingle(size_t row);
    quillmark::GroupCommandResult MoveUp(size_t row);
    quillmark::GroupCommandResult MoveDown(size_t row);
    quillmark::GroupCommandResult StoreReordering();
    quillmark::GroupCommandResult StartNewJob();
    /// See set_aside_commands.h.
    quillmark::GroupCommandResult SetAside(const std::vector<size_t>& singleRows);
    quillmark::GroupCommandResult RestoreSetAside();
    /// Tells the views that a group changed behind the commands (an import).
    void GroupReplaced(quillmark::GroupKind kind);

  signals:
    void rowInserted(quillmark::GroupKind kind, int row);
    void rowRemoved(quillmark::GroupKind kind, int row);
    void rowsSwapped(quillmark::GroupKind kind, int upper);
    void groupReset(quillmark::GroupKind kind);
    void captionChanged(quillmark::GroupKind kind, const QString& caption);
    void failed(const QString& message);

  private:
    quillmark::GroupCommandResult Publish(quillmark::GroupCommandResult result);

    std::filesystem::path folder_;
    quillmark::QsoGroups& groups_;
};
