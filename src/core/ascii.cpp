#include "core/ascii.h"

#include <algorithm>

namespace quillmark {

std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = AsciiUpper(c);
    }
    return result;
}

bool AsciiCaseLess::operator()(std::string_view a, std::string_view b) const noexcept {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) {
            return x < y;
        }
    }
    return a.size() < b.size();
}

std::size_t AsciiCaseHash::operator()(std::string_view text) const noexcept {
    // FNV-1a over the upper-case bytes.
    std::size_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
    }
    return hash;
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
