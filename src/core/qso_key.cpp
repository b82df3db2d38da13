#include "core/qso_key.h"

#include <functional>

#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {

QsoKey QsoKey::Of(std::string_view line) {
    QsoKey key;
    char* out = key.bytes_.data();
    const auto put = [&out](std::string_view field, size_t width, bool rightAligned) {
        field = field.substr(0, width);
        char* start = out + (rightAligned ? width - field.size() : 0);
        for (size_t i = 0; i < field.size(); ++i) {
            start[i] = AsciiUpper(field[i]);
        }
        out += width;
    };
    put(BandOf(line), 4, true);
    put(ModeOf(line), 5, false);
    put(YearOf(line), 2, false);
    put(MonthOf(line), 2, false);
    put(DayOf(line), 2, false);
    put(CallOf(line), 15, false);
    return key;
}

size_t QsoKey::Hash::operator()(const QsoKey& key) const noexcept {
    return std::hash<std::string_view>{}(std::string_view(key.bytes_.data(), key.bytes_.size()));
}

}  // namespace quillmark
