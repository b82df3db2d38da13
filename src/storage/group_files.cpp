#include "storage/group_files.h"

#include <algorithm>

#include "core/message_list.h"
#include "storage/atomic_file.h"
#include "storage/text_file.h"

namespace quillmark {

std::filesystem::path GroupFilePath(const std::filesystem::path& folder, GroupKind kind) {
    return folder / (kind == GroupKind::Single ? kSingleGroupFile : kMultipleGroupFile);
}

namespace {

// Calls f(number, line) for every line of a group file, empty ones included so that a line
// can be named by its number; a missing file is created empty. A block at a time: a list of
// 100,000 QSOs is never held twice.
template <typename F>
void ForEachGroupFileLine(const std::filesystem::path& path, F&& f) {
    if (!PathExists(path)) {
        AppendToFile(path, "");
        return;
    }
    size_t number = 0;
    ForEachFileLine(path, [&](std::string_view line) { f(++number, line); });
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
    // is what the merge into an empty group does. The groups change only once both files
    // have been read.
    QsoGroup loaded;
    std::vector<size_t> unloadableLineNumbers;
    std::vector<QsoLine> unloadable;
    ForEachGroupFileLine(GroupFilePath(folder, GroupKind::Single),
                         [&](size_t number, std::string_view line) {
                             if (line.empty()) {
                                 return;
                             }
                             if (BandKey(line)) {
                                 loaded.Append(QsoLine(line));
                                 return;
                             }
                             unloadableLineNumbers.push_back(number);
                             unloadable.emplace_back(line);
                         });
    QsoGroup multiple;
    ForEachGroupFileLine(GroupFilePath(folder, GroupKind::Multiple),
                         [&multiple](size_t /*number*/, std::string_view line) {
                             if (!line.empty()) {
                                 multiple.Append(QsoLine(line));
                             }
                         });
    if (!unloadable.empty()) {
        report.messages.push_back(UnloadableLinesMessage(unloadableLineNumbers, unloadable));
    }
    groups.single.MergeOrdered(loaded);
    groups.multiple = std::move(multiple);
    groups.unloadableSingleLines = std::move(unloadable);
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
    AppendToFile(folder / kUnloadableLinesFile, kept, GroupFilePath(folder, GroupKind::Single));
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

void GroupFiles::Rewrite(QsoGroups& groups, GroupKind kind) const {
    RewriteGroupFile(folder_, groups, kind);
}

void GroupFiles::Append(GroupKind kind, const QsoLine& line) const {
    AppendGroupFile(folder_, kind, line);
}

void GroupFiles::Clear(QsoGroups& groups) const {
    ClearGroups(folder_, groups);
}

}  // namespace quillmark
