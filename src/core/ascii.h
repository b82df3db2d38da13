#pragma once

#include <string>
#include <string_view>

namespace quillmark {

// Letter case is folded for ASCII letters only: the files are 8-bit text in no fixed code page.

/// a-z raised to A-Z; every other byte as it is.
inline char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with a-z raised to A-Z.
std::string AsciiUpper(std::string_view text);

/// Whether two texts are equal when ASCII letter case is ignored.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quillmark
