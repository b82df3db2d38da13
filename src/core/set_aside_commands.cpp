#include "core/set_aside_commands.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/text_file.h"

namespace quillmark {

namespace {

constexpr const char* kSetAsideFile = "qsl_1_set_aside.tnv";

// The group's file is rewritten from the group in memory: on failure the old group comes back,
// so memory and disk keep agreeing.
bool RewriteSingleOrKeep(const std::filesystem::path& folder, QsoGroups& groups, QsoGroup& previous,
                         GroupCommandResult& result) {
    std::swap(groups.single, previous);
    try {
        RewriteGroupFile(folder, groups, GroupKind::Single);
        return true;
    } catch (const std::exception& error) {
        std::swap(groups.single, previous);
        result.error = error.what();
        return false;
    }
}

// Puts the set-aside file back as it was before lines were added: its old length, or no file.
void CutBack(const std::filesystem::path& folder, bool existed, std::uintmax_t length) {
    const std::filesystem::path target = ResolveWriteTarget(SetAsideFilePath(folder));
    std::error_code error;
    if (existed) {
        std::filesystem::resize_file(target, length, error);
    } else {
        std::filesystem::remove(target, error);
    }
    if (error) {
        throw FileError(FileErrorText(target.string(), error.value()));
    }
}

std::string InBothFilesText(const std::filesystem::path& folder, std::string_view cause) {
    return std::string(cause) + "\nThe QSOs set aside now stand both in " +
           GroupFilePath(folder, GroupKind::Single).string() + " and in " +
           SetAsideFilePath(folder).string() + "; nothing is lost.";
}

}  // namespace

std::filesystem::path SetAsideFilePath(const std::filesystem::path& folder) {
    return folder / kSetAsideFile;
}

std::vector<QsoLine> ReadSetAsideLines(const std::filesystem::path& folder) {
    std::vector<QsoLine> lines;
    const std::filesystem::path path = SetAsideFilePath(folder);
    if (!PathExists(path)) {
        return lines;
    }
    for (std::string& line : ReadTextLines(path)) {
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

GroupCommandResult SetAsideSingleQsos(const std::filesystem::path& folder, QsoGroups& groups,
                                      const std::vector<size_t>& rows) {
    GroupCommandResult result;
    if (rows.empty()) {
        return result;
    }
    QsoGroup kept;
    std::vector<QsoLine> setAside;
    bool existed = false;
    std::uintmax_t oldLength = 0;
    try {
        setAside = ReadSetAsideLines(folder);
        existed = PathExists(SetAsideFilePath(folder));
        oldLength =
            existed ? std::filesystem::file_size(ResolveWriteTarget(SetAsideFilePath(folder))) : 0;
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    size_t next = 0;
    size_t index = 0;
    groups.single.ForEach([&](const QsoLine& line) {
        if (next < rows.size() && rows[next] == index) {
            setAside.push_back(line);
            ++next;
        } else {
            kept.Append(line);
        }
        ++index;
    });
    try {
        WriteLinesAtomically(SetAsideFilePath(folder), setAside);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    if (!RewriteSingleOrKeep(folder, groups, kept, result)) {
        try {
            CutBack(folder, existed, oldLength);
        } catch (const std::exception& error) {
            result.error = InBothFilesText(folder, result.error + "\n" + error.what());
        }
        return result;
    }
    result.changes.push_back({GroupKind::Single, GroupChange::Kind::Reset});
    result.captions.push_back(GroupKind::Single);
    return result;
}

GroupCommandResult RestoreSetAsideQsos(const std::filesystem::path& folder, QsoGroups& groups) {
    GroupCommandResult result;
    std::vector<QsoLine> lines;
    try {
        lines = ReadSetAsideLines(folder);
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    if (lines.empty()) {
        return result;
    }
    QsoGroup restored = groups.single;
    QsoGroup added;
    std::vector<QsoLine> unsortable;
    for (QsoLine& line : lines) {
        if (!BandKey(line)) {
            unsortable.push_back(std::move(line));
        } else if (restored.KnownInOrder()) {
            added.Append(std::move(line));
        } else {
            restored.InsertOrdered(std::move(line));
        }
    }
    if (!added.empty()) {
        restored.MergeOrdered(added);
    }
    if (unsortable.size() == lines.size()) {
        result.error = "No QSO set aside in " + SetAsideFilePath(folder).string() +
                       " gives a band to sort it in by.";
        return result;
    }
    if (!RewriteSingleOrKeep(folder, groups, restored, result)) {
        return result;
    }
    result.changes.push_back({GroupKind::Single, GroupChange::Kind::Reset});
    result.captions.push_back(GroupKind::Single);
    try {
        if (unsortable.empty()) {
            std::filesystem::remove(SetAsideFilePath(folder));
        } else {
            WriteLinesAtomically(SetAsideFilePath(folder), unsortable);
        }
    } catch (const std::exception& error) {
        result.error = InBothFilesText(folder, error.what());
    }
    return result;
}

}  // namespace quillmark
