/*
 * Looks up and edits values directly in a list of text lines, with no parsed tree beside it. Value
 * and SetValue both find the section's body first and then the key within it, so an edit lands on
 * the line a read would use. Ranges and indexes are positions in lines_, so they go stale once a
 * line is inserted.
 */
#include "storage/ini_file.h"

#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {
namespace {

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // Text after the bracket is ignored: "[ Main ] x" gives "Main".
    return TrimBlanks(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = TrimBlanks(line);
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

}  // namespace

IniDocument IniDocument::Parse(const std::vector<std::string>& lines) {
    IniDocument document;
    document.lines_ = lines;
    return document;
}

std::optional<IniDocument::SectionRange> IniDocument::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i]);
        // The first match wins, so keys under a second section of the same name are not found.
        if (name && EqualIgnoringAsciiCase(*name, section)) {
            size_t end = i + 1;
            while (end < lines_.size() && !SectionName(lines_[end])) {
                ++end;
            }
            return SectionRange{i + 1, end};
        }
    }
    return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const SectionRange& range, std::string_view key) const {
    for (size_t i = range.first; i < range.end; ++i) {
        std::string_view line = lines_[i];
        size_t equals = line.find('=');
        if (equals == std::string_view::npos || IsComment(line)) {
            continue;
        }
        if (EqualIgnoringAsciiCase(TrimBlanks(line.substr(0, equals)), key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    auto range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    auto index = FindKey(*range, key);
    if (!index) {
        return std::nullopt;
    }
    std::string_view line = lines_[*index];
    // Splits at the first '=', so "path = a=b" yields "a=b". FindKey returns only lines that have
    // one.
    return std::string(TrimBlanks(line.substr(line.find('=') + 1)));
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry = std::string(key) + "=";
    // A line break would end the entry early and make the rest of the value a line of its own.
    for (char c : value) {
        if (c != '\r' && c != '\n') {
            entry.push_back(c);
        }
    }
    auto range = FindSection(section);
    if (!range) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(entry);
        return;
    }
    if (auto index = FindKey(*range, key)) {
        // The whole line is replaced, so blanks around the old '=' go and the key takes the
        // caller's spelling.
        lines_[*index] = entry;
        return;
    }
    // Add after the section's last non-blank line, so a blank line before the next
    // section stays where it was.
    size_t at = range->end;
    while (at > range->first && TrimBlanks(lines_[at - 1]).empty()) {
        --at;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

}  // namespace quillmark
