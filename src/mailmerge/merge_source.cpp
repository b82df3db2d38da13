#include "mailmerge/merge_source.h"

namespace quillmark {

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
    // No rows is a multiple of a page too: nothing to fill.
    for (size_t place = rows.size(); place < pages * kRowsPerPage && !rows.empty(); ++place) {
        lines.emplace_back(kMergeFillerRecord);
    }
    return lines;
}

}  // namespace quillmark
