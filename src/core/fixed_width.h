#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark {

// Fixed-column text: each field is cut to its width or filled out with blanks, so every
// field after it keeps its column.

/// Appends the first `width` characters of the text, filled with blanks on the right.
inline void AppendLeftAligned(std::string& out, std::string_view text, size_t width) {
    text = text.substr(0, width);
    out.append(text);
    out.append(width - text.size(), ' ');
}

/// Appends the first `width` characters of the text, filled with blanks on the left.
inline void AppendRightAligned(std::string& out, std::string_view text, size_t width) {
    text = text.substr(0, width);
    out.append(width - text.size(), ' ');
    out.append(text);
}

}  // namespace quillmark
