#include "core/ascii.h"

#include <algorithm>

namespace quillmark {

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first > line.size()) {
        return {};
    }
    return line.substr(first - 1, last - first + 1);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = AsciiUpper(c);
    }
    return result;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

bool StartsWithUpper(std::string_view text, std::string_view upperStart) {
    return text.size() >= upperStart.size() &&
           std::equal(upperStart.begin(), upperStart.end(), text.begin(),
                      [](char upper, char c) { return AsciiUpper(c) == upper; });
}

bool ContainsUpper(std::string_view text, std::string_view upperWord) {
    for (std::size_t at = 0; at + upperWord.size() <= text.size(); ++at) {
        if (StartsWithUpper(text.substr(at), upperWord)) {
            return true;
        }
    }
    return false;
}

}  // namespace quillmark
