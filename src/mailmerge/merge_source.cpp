#include "mailmerge/merge_source.h"

namespace quillmark {

namespace {

// No rows is a multiple of a page too: nothing to fill.
void AppendFillers(std::vector<std::string>& lines, size_t rows, size_t pages) {
    for (size_t place = rows; place < pages * kRowsPerPage && rows > 0; ++place) {
        lines.emplace_back(kMergeFillerRecord);
    }
}

}  // namespace

std::vector<std::string> BuildMergeSource(const SheetRowList& rows, const std::string& callsign) {
    const size_t pages = PageCount(rows.size());
    const std::string tail = "," + std::to_string(pages);
    const std::string operatorField = callsign.substr(0, callsign.find(','));
    std::vector<std::string> lines;
    lines.reserve(1 + pages * kRowsPerPage);
    lines.emplace_back(kMergeSourceHeader);
    for (size_t index = 0; index < rows.size(); ++index) {
        const size_t number = index + 1;
        // The comma-separated source would shift every later field at a comma inside a value.
        std::string record = std::to_string(number) + "," + RecordText(ShownRow(rows[index])) +
                             operatorField + "," + std::to_string(PageOfRow(number)) + tail;
        // A line break inside a value (a CR a log program left in a call) would end the
        // record in the word processor's table and shift every field after it.
        std::erase_if(record, [](char c) { return c == '\r' || c == '\n'; });
        lines.push_back(std::move(record));
    }
    AppendFillers(lines, rows.size(), pages);
    return lines;
}

std::vector<std::string> MergeSourceOfFirstRows(const std::vector<std::string>& lines,
                                                size_t rows) {
    const size_t pages = PageCount(rows);
    const std::string tail = "," + std::to_string(pages);
    std::vector<std::string> fewer;
    fewer.reserve(1 + pages * kRowsPerPage);
    fewer.push_back(lines.front());
    // The page count is each record's last field (no value holds a comma).
    for (size_t index = 1; index <= rows; ++index) {
        const std::string& record = lines[index];
        fewer.push_back(record.substr(0, record.rfind(',')) + tail);
    }
    AppendFillers(fewer, rows, pages);
    return fewer;
}

}  // namespace quillmark
