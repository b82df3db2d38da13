#include "core/message_list.h"

namespace quillmark {

std::string ShownText(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < text.size() && i < kShownWidth; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0x0F];
        } else {
            shown += text[i];
        }
    }
    return text.size() > kShownWidth ? shown + "..." : shown;
}

std::string ListedEntries(const std::vector<std::string>& firstFew, size_t total) {
    std::string listed;
    for (const std::string& entry : firstFew) {
        listed += "\n" + entry;
    }
    return total > firstFew.size() ? listed + "\n..." : listed;
}

}  // namespace quillmark
