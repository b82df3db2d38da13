#pragma once

#include <string>
#include <vector>

#include "rtf/rtf.h"

namespace quillmark {

/// The plain text an RTF document shows.
inline std::string PlainTextOf(const std::string& rtf) {
    const std::vector<RtfToken> tokens = TokenizeRtf(rtf, "test.rtf");
    return RtfPlainText(tokens, 0, tokens.size());
}

/// How often part stands in text, not overlapping.
inline size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

}  // namespace quillmark
