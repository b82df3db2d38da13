#include "adif/adif_fields.h"

#include <algorithm>
#include <cstring>

namespace quillmark {

namespace {

constexpr size_t kNotFound = std::string_view::npos;

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length digits of a tag, read into a count no longer than `limit`: a length past the
// end of the text only takes what is there.
bool ReadLength(std::string_view digits, size_t limit, size_t& length) {
    if (digits.empty()) {
        return false;
    }
    length = 0;
    for (char c : digits) {
        if (!IsDigit(c)) {
            return false;
        }
        if (length <= limit) {
            length = length * 10 + static_cast<size_t>(c - '0');
        }
    }
    return true;
}

}  // namespace

std::optional<AdifField> AdifFieldCursor::Next() {
    while (at_ < text_.size()) {
        const void* hit = std::memchr(text_.data() + at_, '<', text_.size() - at_);
        if (hit == nullptr) {
            break;
        }
        size_t open = static_cast<size_t>(static_cast<const char*>(hit) - text_.data());
        at_ = open + 1;
        size_t close = text_.find('>', open + 1);
        if (close == kNotFound) {
            break;
        }
        std::string_view inside = text_.substr(open + 1, close - open - 1);
        size_t colon = inside.find(':');
        if (colon == kNotFound || colon == 0 || inside.find('<') != kNotFound) {
            continue;
        }
        std::string_view digits = inside.substr(colon + 1);
        digits = digits.substr(0, digits.find(':'));
        size_t length = 0;
        if (!ReadLength(digits, text_.size(), length)) {
            continue;
        }
        size_t valueStart = close + 1;
        size_t valueLength = std::min(length, text_.size() - valueStart);
        at_ = valueStart + valueLength;
        return AdifField{inside.substr(0, colon), text_.substr(valueStart, valueLength)};
    }
    at_ = text_.size();
    return std::nullopt;
}

bool IsAdifName(std::string_view name, std::string_view upperName) {
    if (name.size() != upperName.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (UpperAscii(name[i]) != upperName[i]) {
            return false;
        }
    }
    return true;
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
