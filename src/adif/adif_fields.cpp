#include "adif/adif_fields.h"

#include <algorithm>
#include <cstring>

#include "core/ascii.h"

namespace quillmark {

std::optional<AdifField> AdifFieldAt(std::string_view text, size_t open) {
    const size_t size = text.size();
    // One pass over the tag: the name up to ":", the length digits, an optional ":type", then
    // ">". A "<" inside the tag makes it no tag.
    size_t p = open + 1;
    while (p < size && text[p] != ':' && text[p] != '>' && text[p] != '<') {
        ++p;
    }
    if (p >= size || text[p] != ':' || p == open + 1) {
        return std::nullopt;
    }
    const size_t colon = p++;
    const size_t digitsStart = p;
    size_t length = 0;
    while (p < size && IsAsciiDigit(text[p])) {
        // A length past the end of the text only takes what is there.
        if (length <= size) {
            length = length * 10 + static_cast<size_t>(text[p] - '0');
        }
        ++p;
    }
    bool typed = false;
    if (p < size && text[p] == ':' && p > digitsStart) {
        typed = true;
        while (p < size && text[p] != '>' && text[p] != '<') {
            ++p;
        }
    }
    if (p >= size || text[p] != '>' || p == digitsStart) {
        return std::nullopt;
    }
    const size_t valueStart = p + 1;
    const size_t valueLength = std::min(length, size - valueStart);
    return AdifField{text.substr(open + 1, colon - open - 1), text.substr(valueStart, valueLength),
                     length, typed, valueStart + valueLength};
}

std::optional<AdifField> AdifFieldCursor::Next() {
    const size_t size = text_.size();
    while (at_ < size) {
        const void* hit = std::memchr(text_.data() + at_, '<', size - at_);
        if (hit == nullptr) {
            break;
        }
        const size_t open = static_cast<size_t>(static_cast<const char*>(hit) - text_.data());
        at_ = open + 1;
        if (auto field = AdifFieldAt(text_, open)) {
            at_ = field->end;
            return field;
        }
    }
    at_ = size;
    return std::nullopt;
}

bool IsAdifName(std::string_view name, std::string_view upperName) {
    return EqualIgnoringAsciiCase(name, upperName);
}

std::optional<std::string_view> FindAdifField(std::string_view recordText,
                                              std::string_view upperName) {
    AdifFieldCursor cursor(recordText);
    while (auto field = cursor.Next()) {
        if (IsAdifName(field->name, upperName)) {
            return field->value;
        }
    }
    return std::nullopt;
}

}  // namespace quillmark
