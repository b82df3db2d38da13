#include "core/qso_line.h"

#include <charconv>
#include <cstring>

#include "core/errors.h"
#include "core/vocabulary.h"

namespace quillmark {
namespace {

// The widths of the fields a form cuts or fills; gap blanks follow the mode and the call,
// tail blanks the entity; length is that of the whole line.
struct FormWidths {
    size_t mode;
    size_t call;
    size_t entity;
    size_t gap;
    size_t tail;
    size_t length;
};

constexpr FormWidths kImportWidths{5, 15, 24, 1, 38, 98};
constexpr FormWidths kManualWidths{6, 16, 35, 0, 0, 71};

}  // namespace

QsoLine FormatQsoLine(const QsoFields& fields, LineForm form) {
    const FormWidths& widths = form == LineForm::Import ? kImportWidths : kManualWidths;
    // The line is made of blanks first and the fields copied into their columns: every import
    // writes one a record. The month and day go in as they stand; every other field is cut or
    // filled to its width.
    QsoLine line(widths.length - 4 + fields.month.size() + fields.day.size(), ' ');
    char* out = line.data();
    const auto put = [&out](std::string_view text, size_t width, bool rightAligned) {
        text = text.substr(0, width);
        if (!text.empty()) {
            std::memcpy(out + (rightAligned ? width - text.size() : 0), text.data(), text.size());
        }
        out += width;
    };
    const std::string_view band = fields.band;
    put(band.substr(band.size() > 4 ? band.size() - 4 : 0), 4, true);
    ++out;
    put(fields.mode, widths.mode, false);
    out += widths.gap;
    put(fields.year.size() > 2 ? fields.year.substr(2, 2) : "", 2, false);
    *out++ = '-';
    put(fields.month, fields.month.size(), false);
    *out++ = '-';
    put(fields.day, fields.day.size(), false);
    ++out;
    put(fields.call, widths.call, false);
    out += widths.gap;
    put(fields.entity, widths.entity, false);  // the tail's blanks stand already
    BlankControlCharacters(line);
    return line;
}

void BlankControlCharacters(std::string& text) {
    for (char& c : text) {
        if (IsBlankOrControl(c)) {
            c = ' ';
        }
    }
}

namespace {

// Columns 1-3 without a third-column "C" and without leading blanks.
std::string_view BandKeyText(std::string_view line) {
    std::string_view text = Columns(line, 1, 3);
    if (text.size() == 3 && text[2] == 'C') {
        text.remove_suffix(1);
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::optional<int> BandKey(std::string_view line) {
    std::string_view text = BandKeyText(line);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 65535) {
        return std::nullopt;
    }
    return value == 70 ? 1 : value;
}

int BandKeyOrThrow(std::string_view line) {
    if (auto key = BandKey(line)) {
        return *key;
    }
    throw ConversionError(BandKeyErrorText(line));
}

std::string BandKeyErrorText(std::string_view line) {
    return "'" + std::string(BandKeyText(line)) + "' is not a valid integer value";
}

int ModeRank(std::string_view line) {
    return RankOfMode(TrimTrailingBlanks(Columns(line, 6, 10)));
}

std::string_view CallKey(std::string_view line) {
    return TrimTrailingBlanks(Columns(line, 21, 35));
}

std::optional<OrderKeys> OrderKeys::Of(std::string_view line) {
    auto band = BandKey(line);
    if (!band) {
        return std::nullopt;
    }
    return OrderKeys{*band, ModeRank(line)};
}

bool OrdersBefore(const OrderKeys& aKeys, std::string_view a, const OrderKeys& bKeys,
                  std::string_view b) {
    if (aKeys.band != bKeys.band) {
        return aKeys.band > bKeys.band;
    }
    if (aKeys.mode != bKeys.mode) {
        return aKeys.mode < bKeys.mode;
    }
    // string_view compares as unsigned bytes (char_traits<char>::compare uses memcmp).
    return CallKey(a) < CallKey(b);
}

}  // namespace quillmark
