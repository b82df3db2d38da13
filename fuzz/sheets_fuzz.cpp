// Record sheets of group lines as the group files may hold them: the text pages, the printed
// page steps, the PDF and the mail-merge data source, all over fuzzed lines.
// Input: the callsign, NUL, the single-group lines, NUL, the multiple-group lines.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/qso_group.h"
#include "fuzz_folder.h"
#include "mailmerge/merge_source.h"
#include "sheets/pdf_writer.h"
#include "sheets/print_geometry.h"
#include "sheets/sheet_rows.h"
#include "sheets/text_sheet.h"
#include "storage/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto [callsign, rest] = fuzz::SplitAtNul(input);
    auto [singleText, multipleText] = fuzz::SplitAtNul(rest);
    QsoGroup single;
    QsoGroup multiple;
    for (auto& line : SplitLines(std::string(singleText))) {
        single.Append(std::move(line));
    }
    for (auto& line : SplitLines(std::string(multipleText))) {
        multiple.Append(std::move(line));
    }

    const SheetRowList rows = BuildSheetRows(single, multiple);
    QUILLMARK_FUZZ_CHECK(rows.size() == single.size() + multiple.size());
    const size_t pageCount = PageCount(rows.size());

    // Text pages: 71 lines each, every table line 74 columns wide.
    const auto pages = RenderSheetPages(rows, callsign);
    QUILLMARK_FUZZ_CHECK(pages.size() == pageCount);
    for (const auto& page : pages) {
        QUILLMARK_FUZZ_CHECK(page.size() == kTextPageLines);
        for (size_t i = kPageHeaderLines; i < page.size(); ++i) {
            QUILLMARK_FUZZ_CHECK(page[i].size() == 74);
        }
    }
    const auto text = RenderSheetText(rows, callsign);
    QUILLMARK_FUZZ_CHECK(text.size() == pageCount * (kTextPageLines + 1) - 1);

    // Printed pages at a fuzzed printable width, then the PDF at its own width.
    const int width = 1 + static_cast<int>(size * 7919 % kMaxPrintableWidth);
    const auto printed = PrintedSheetPages(PrintScale(width), rows, callsign);
    QUILLMARK_FUZZ_CHECK(printed.size() == pageCount);
    const std::string pdf = RenderSheetPdf(rows, callsign);
    QUILLMARK_FUZZ_CHECK(pdf.rfind("%PDF-", 0) == 0);

    // The data source: the header, then a whole number of pages of eleven-field records.
    const auto source = BuildMergeSource(rows, std::string(callsign));
    QUILLMARK_FUZZ_CHECK(source.size() == (rows.empty() ? 1 : 1 + pageCount * kRowsPerPage));
    for (const auto& record : source) {
        QUILLMARK_FUZZ_CHECK(std::count(record.begin(), record.end(), ',') <= 10);
        // A line break inside a record would split it in the word processor's table.
        QUILLMARK_FUZZ_CHECK(record.find_first_of("\r\n") == std::string::npos);
    }
    return 0;
}
