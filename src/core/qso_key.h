#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quillmark {

/// Which QSO a line is: its band, mode, date and call as readers take them, letter case
/// aside. Two lines with equal keys are the same QSO, whatever blanks fill their columns, the
/// entity they name or the list that holds them. A plain 30-byte value: cheap to hash, copy
/// and keep by the million.
class QsoKey {
  public:
    /// The key of a line: trimmed band and mode, the two characters of year, month and day,
    /// the trimmed call (columns 21-35), ASCII letters raised.
    static QsoKey Of(std::string_view line);

    bool operator==(const QsoKey&) const = default;

    /// A hash for unordered containers.
    struct Hash {
        size_t operator()(const QsoKey& key) const noexcept;
    };

  private:
    // Band right-aligned in 4, mode in 5, YYMMDD, call in 15, each filled with zero bytes,
    // which no field holds: fields that differ only in their filling give the same key.
    static constexpr size_t kLength = 4 + 5 + 6 + 15;
    std::array<char, kLength> bytes_{};
};

}  // namespace quillmark
