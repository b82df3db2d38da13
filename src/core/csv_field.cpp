#include "core/csv_field.h"

#include <string_view>

namespace quillmark {

// A spreadsheet runs a cell that starts like a formula; a leading apostrophe inside the quotes
// makes it text. A line break inside a field is quoted so it cannot split a row.
std::string CsvField(const std::string& text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = formula ? "\"'" : "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace quillmark
