#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// The lines of a Windows initialisation file, kept as written so that a rewrite changes only
/// the values it sets. Section and key names are matched without regard to letter case.
class IniDocument {
  public:
    static IniDocument Parse(const std::vector<std::string>& lines);

    /// The value of section/key, trimmed, or nothing when either is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    /// Sets the value, replacing the first such key or adding it (and its section) at the end.
    /// Line breaks in the value are left out: a value is one line.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    // Lines [first, end) of the section's body; nothing when the section is missing.
    struct SectionRange {
        size_t first;
        size_t end;
    };
    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const SectionRange& range, std::string_view key) const;

    std::vector<std::string> lines_;
};

}  // namespace quillmark
