#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark {

// The files are 8-bit text in no fixed code page: digits, letters and letter case are those of
// ASCII only, and every other byte stands for itself.

/// '0' to '9'.
inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// 'a' to 'z' and 'A' to 'Z'.
inline bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// A blank, a control character or DEL: the bytes trimming removes.
inline bool IsBlankOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7f;
}

/// Columns first..last (1-based, inclusive) of a line; shorter lines give what they have.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last);

/// Removes leading and trailing blanks and control characters.
std::string_view TrimBlanks(std::string_view text);
/// Removes trailing blanks only.
std::string_view TrimTrailingBlanks(std::string_view text);

/// a-z raised to A-Z; every other byte as it is.
inline char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with a-z raised to A-Z.
std::string AsciiUpper(std::string_view text);

/// Whether two texts are equal when ASCII letter case is ignored.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

/// Whether the text begins with the upper-case start, letters compared in any case.
bool StartsWithUpper(std::string_view text, std::string_view upperStart);

/// Whether the upper-case word occurs anywhere in the text, letters compared in any case.
bool ContainsUpper(std::string_view text, std::string_view upperWord);

}  // namespace quillmark
