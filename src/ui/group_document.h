#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <vector>

#include "adif/adif_import.h"
#include "core/group_commands.h"
#include "storage/group_files.h"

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
    /// Runs an ADIF import into the single group (see adif_import.h); when it added QSOs, the
    /// single list is shown afresh from the group.
    quillmark::ImportResult ImportAdif(const std::string& source,
                                       const quillmark::EntityTable& entities,
                                       const quillmark::ImportCallbacks& callbacks,
                                       const quillmark::ImportOptions& options);
    /// Shows a running import's count in the single group's caption. The count can run ahead
    /// of the group's size while QSOs wait to be put in, so the caller passes what the run
    /// reported, when it paints.
    void ShowImportCount(size_t count);
    /// See set_aside_commands.h.
    quillmark::GroupCommandResult SetAside(const std::vector<size_t>& singleRows);
    quillmark::GroupCommandResult RestoreSetAside();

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
    quillmark::GroupFiles files_;
    quillmark::QsoGroups& groups_;
};
