#include "core/qso_groups.h"

#include <algorithm>

#include "core/atomic_file.h"
#include "core/message_list.h"
#include "core/text_file.h"

namespace quillmark {

std::filesystem::path GroupFilePath(const std::filesystem::path& folder, GroupKind kind) {
    return folder / (kind == GroupKind::Single ? kSingleGroupFile : kMultipleGroupFile);
}

GroupPlace PlaceOfSheetRow(const QsoGroups& groups, size_t rowNumber) {
    const size_t singleCount = groups.single.size();
    if (rowNumber <= singleCount) {
        return {GroupKind::Single, rowNumber - 1};
    }
    return {GroupKind::Multiple, rowNumber - 1 - singleCount};
}

std::string GroupCaption(GroupKind kind, size_t count) {
    const char* head =
        kind == GroupKind::Single ? "Single QSO on the QSL [" : "Multiple QSOs on the QSL [";
    return head + std::to_string(count) + " QSOs]";
}

namespace {

// The file's lines, empty ones included, so that a line can be named by its number.
std::vector<QsoLine> ReadGroupFileLines(const std::filesystem::path& path) {
    if (!PathExists(path)) {
        AppendToFile(path, "");
        return {};
    }
    return ReadTextLines(path);
}

// One message for all the lines that could not be put in order, however many. The lines stay
// in the file until the list is next saved, which first moves them to the file of their own.
std::string UnloadableLinesMessage(const std::vector<size_t>& lineNumbers,
                                   const std::vector<QsoLine>& lines) {
    std::vector<std::string> firstFew;
    for (size_t i = 0; i < lines.size() && i < kListedEntries; ++i) {
        firstFew.push_back("Line " + std::to_string(lineNumbers[i]) + ": " +
                           BandKeyErrorText(lines[i]) + " in \"" + ShownText(lines[i]) + "\"");
    }
    return std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") + " of " +
           kSingleGroupFile + " could not be loaded:" + ListedEntries(firstFew, lines.size()) +
           (lines.size() == 1 ? "\nIt" : "\nThey") + " will be kept in " + kUnloadableLinesFile +
           " when " + kSingleGroupFile + " is next saved.";
}

}  // namespace

LoadReport LoadGroupFiles(const std::filesystem::path& folder, QsoGroups& groups) {
    LoadReport report;
    groups.single.Clear();
    groups.multiple.Clear();
    groups.unloadableSingleLines.clear();

    // Inserting the lines one by one into an empty group is a stable sort by the keys, which
    // is what the merge into an empty group does.
    QsoGroup loaded;
    std::vector<size_t> unloadableLineNumbers;
    std::vector<QsoLine> fileLines = ReadGroupFileLines(GroupFilePath(folder, GroupKind::Single));
    for (size_t i = 0; i < fileLines.size(); ++i) {
        QsoLine& line = fileLines[i];
        if (line.empty()) {
            continue;
        }
        if (BandKey(line)) {
            loaded.Append(std::move(line));
            continue;
        }
        unloadableLineNumbers.push_back(i + 1);
        groups.unloadableSingleLines.push_back(std::move(line));
    }
    if (!groups.unloadableSingleLines.empty()) {
        report.messages.push_back(
            UnloadableLinesMessage(unloadableLineNumbers, groups.unloadableSingleLines));
    }
    groups.single.MergeOrdered(loaded);

    for (auto& line : ReadGroupFileLines(GroupFilePath(folder, GroupKind::Multiple))) {
        if (!line.empty()) {
            groups.multiple.Append(std::move(line));
        }
    }
    return report;
}

namespace {

// Saves the lines that could not be loaded before the single-group file is replaced.
void KeepUnloadableLines(const std::filesystem::path& folder, QsoGroups& groups) {
    if (groups.unloadableSingleLines.empty()) {
        return;
    }
    std::string kept;
    for (const auto& line : groups.unloadableSingleLines) {
        kept += line;
        kept += kLineEnd;
    }
    AppendToFile(folder / kUnloadableLinesFile, kept);
    groups.unloadableSingleLines.clear();
}

}  // namespace

void RewriteGroupFile(const std::filesystem::path& folder, QsoGroups& groups, GroupKind kind) {
    if (kind == GroupKind::Single) {
        KeepUnloadableLines(folder, groups);
    }
    AtomicTextWriter writer(GroupFilePath(folder, kind));
    groups.Of(kind).ForEach([&](const QsoLine& line) { writer.WriteLine(line); });
    writer.Commit();
}

void AppendGroupFile(const std::filesystem::path& folder, GroupKind kind, const QsoLine& line) {
    AppendToFile(GroupFilePath(folder, kind), line + kLineEnd);
}

void ClearGroups(const std::filesystem::path& folder, QsoGroups& groups) {
    KeepUnloadableLines(folder, groups);
    groups.single.Clear();
    groups.multiple.Clear();
    groups.multipleOrderChanged = false;
    for (GroupKind kind : {GroupKind::Single, GroupKind::Multiple}) {
        AtomicTextWriter(GroupFilePath(folder, kind)).Commit();
    }
}

}  // namespace quillmark
