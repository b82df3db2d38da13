#include "core/qso_groups.h"

#include <algorithm>

#include "core/atomic_file.h"
#include "core/text_file.h"

namespace quillmark {

std::filesystem::path GroupFilePath(const std::filesystem::path& folder, GroupKind kind) {
    return folder / (kind == GroupKind::Single ? kSingleGroupFile : kMultipleGroupFile);
}

std::string GroupCaption(GroupKind kind, size_t count) {
    const char* head =
        kind == GroupKind::Single ? "Single QSO on the QSL [" : "Multiple QSOs on the QSL [";
    return head + std::to_string(count) + " QSOs]";
}

namespace {

std::vector<QsoLine> ReadGroupLines(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        AppendToFile(path, "");
        return {};
    }
    std::vector<QsoLine> lines = ReadTextLines(path);
    std::erase_if(lines, [](const QsoLine& line) { return line.empty(); });
    return lines;
}

struct KeyedLine {
    OrderKeys keys;
    QsoLine text;
};

}  // namespace

LoadReport LoadGroupFiles(const std::filesystem::path& folder, QsoGroups& groups) {
    LoadReport report;
    groups.single.Clear();
    groups.multiple.Clear();
    groups.unloadableSingleLines.clear();

    // Inserting the lines one by one from an empty group is a stable sort by the keys.
    std::vector<KeyedLine> keyed;
    for (auto& line : ReadGroupLines(GroupFilePath(folder, GroupKind::Single))) {
        if (auto keys = OrderKeys::Of(line)) {
            keyed.push_back({*keys, std::move(line)});
            continue;
        }
        report.messages.push_back(BandKeyErrorText(line) + "\nThe line \"" + line + "\" of " +
                                  kSingleGroupFile + " was not loaded; it is kept in " +
                                  kUnloadableLinesFile + ".");
        groups.unloadableSingleLines.push_back(std::move(line));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedLine& a, const KeyedLine& b) {
        return OrdersBefore(a.keys, a.text, b.keys, b.text);
    });
    std::vector<QsoLine> ordered;
    ordered.reserve(keyed.size());
    for (auto& line : keyed) {
        ordered.push_back(std::move(line.text));
    }
    groups.single.AssignOrdered(std::move(ordered));

    for (auto& line : ReadGroupLines(GroupFilePath(folder, GroupKind::Multiple))) {
        groups.multiple.Append(std::move(line));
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
