#pragma once

#include <charconv>
#include <cstddef>
#include <functional>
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

// The helpers below run several times for every QSO line a check or a grid reads: they are
// defined here, so the compiler can inline them there.

/// Columns first..last (1-based, inclusive) of a line; shorter lines give what they have.
inline std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first > line.size()) {
        return {};
    }
    return line.substr(first - 1, last - first + 1);
}

/// Removes leading and trailing blanks and control characters.
inline std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlankOrControl(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlankOrControl(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

/// Removes trailing blanks only.
inline std::string_view TrimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(0, end);
}

/// Appends the number in decimal digits, as std::to_string writes it, without a string of its
/// own.
inline void AppendNumber(std::string& text, std::size_t number) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

/// a-z raised to A-Z; every other byte as it is.
inline char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with a-z raised to A-Z.
std::string AsciiUpper(std::string_view text);

/// Whether two texts are equal when ASCII letter case is ignored.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

/// Orders texts as their upper-case forms order, byte by byte as std::string does; searches a
/// map keyed by upper-case texts with a text in any case, without making a string.
struct AsciiCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

/// The standard hash of a text, for unordered containers keyed by strings and searched with a
/// string_view (with std::equal_to<>), without making a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

/// Hash and equality of texts with letter case ignored, for unordered containers searched with
/// a text in any case, without making a string.
struct AsciiCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept;
};
struct AsciiCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return EqualIgnoringAsciiCase(a, b);
    }
};

/// Whether the text begins with the upper-case start, letters compared in any case.
inline bool StartsWithUpper(std::string_view text, std::string_view upperStart) {
    if (text.size() < upperStart.size()) {
        return false;
    }
    for (std::size_t i = 0; i < upperStart.size(); ++i) {
        if (AsciiUpper(text[i]) != upperStart[i]) {
            return false;
        }
    }
    return true;
}

/// Whether the upper-case word occurs anywhere in the text, letters compared in any case.
bool ContainsUpper(std::string_view text, std::string_view upperWord);

}  // namespace quillmark
