#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace quillmark::test {

/// A parameterised case's name from a text that describes it: letters and digits kept, each
/// run of other characters dropped and the next letter raised ("empty file" gives EmptyFile),
/// so a failure names its case.
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool raise = true;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += raise ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            raise = false;
        } else {
            raise = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace quillmark::test
