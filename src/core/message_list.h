#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

// A damaged file can hold millions of bad lines of megabytes each: a message names only the
// first few, each cut short, so a box stays on the screen and a terminal stays readable.

/// How many entries a message lists, and how many characters of each it shows.
inline constexpr size_t kListedEntries = 5;
inline constexpr size_t kShownWidth = 80;

/// A text as a message shows it: control characters written as \xNN, and cut after
/// kShownWidth characters with "..." so that the reader sees it was cut.
std::string ShownText(std::string_view text);

/// The entries one per line, each after a line break, then a line "..." when `total` is more
/// than the entries given (the caller gives at most kListedEntries).
std::string ListedEntries(const std::vector<std::string>& firstFew, size_t total);

}  // namespace quillmark
