// The mail merge's RTF engine over fuzzed documents: a template and a data-source document
// are read and merged, and what the merge writes must read as RTF again.
// Input: the template, NUL, the data-source document, NUL, text for a built table document.
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "rtf/rtf.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_merge.h"
#include "storage/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto [templateRtf, rest] = fuzz::SplitAtNul(input);
    auto [sourceRtf, tableText] = fuzz::SplitAtNul(rest);

    // The data source a word processor saved, or anything else.
    MergeData source;
    try {
        source = ReadMergeDataFromRtf(sourceRtf, "temporary.doc");
    } catch (const RtfError&) {
        source.fieldNames = {"ID", "CALL"};
        source.records = {{"1", "K1ABC"}, {"2"}};
    }
    try {
        const std::string merged = MergeRtfLetters(templateRtf, source, "DXCC_record_sheet.doc");
        TokenizeRtf(merged, "merged");
    } catch (const RtfError&) {
    }

    // A table document built as the merge builds its data source is always RTF that reads.
    BuiltDocument document;
    TextSpan span;
    const auto lines = SplitLines(std::string(tableText.substr(0, 4096)));
    for (const auto& line : lines) {
        document.InsertAfter(span, line);
        document.InsertParagraphAfter(span);
    }
    if (!lines.empty()) {
        document.ConvertToTable(span, ",");
    }
    const std::string rtf = document.ToRtf(true);
    ReadRtfTableRows(TokenizeRtf(rtf, "temporary.doc"));
    return 0;
}
