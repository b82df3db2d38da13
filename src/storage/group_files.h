#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/group_store.h"
#include "core/qso_groups.h"
#include "storage/file_names.h"

namespace quillmark {

std::filesystem::path GroupFilePath(const std::filesystem::path& folder, GroupKind kind);

/// What loading found worth telling the user; empty when all went well.
struct LoadReport {
    std::vector<std::string> messages;
};

/// Reads both group files from the folder (the single group through the ordered insertion,
/// the multiple group in file order), creating missing files empty. Empty lines are skipped.
/// A single-group line without a band key is skipped and reported. Throws FileError when a
/// file cannot be read or created.
LoadReport LoadGroupFiles(const std::filesystem::path& folder, QsoGroups& groups);

/// Writes the group's whole content as its file, atomically. Throws FileError.
void RewriteGroupFile(const std::filesystem::path& folder, QsoGroups& groups, GroupKind kind);

/// Adds one line at the end of the group's file. Throws FileError.
void AppendGroupFile(const std::filesystem::path& folder, GroupKind kind, const QsoLine& line);

/// Empties both groups and both files (the files stay, 0 bytes). Throws FileError.
void ClearGroups(const std::filesystem::path& folder, QsoGroups& groups);

/// The program folder's two group files as the group commands' store.
class GroupFiles : public GroupStore {
  public:
    explicit GroupFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void Rewrite(QsoGroups& groups, GroupKind kind) const override;
    void Append(GroupKind kind, const QsoLine& line) const override;
    void Clear(QsoGroups& groups) const override;

  private:
    std::filesystem::path folder_;
};

}  // namespace quillmark
