#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// A mail-merge data source: field names and records, each record a list of values in the
/// order of the names (a short record lacks its last values).
struct MergeData {
    std::vector<std::string> fieldNames;
    std::vector<std::vector<std::string>> records;
};

/// Reads a data source from an RTF document holding a table: the first row gives the field
/// names, every further row is a record. Throws RtfError naming `what` when the document is
/// not RTF or holds no table.
MergeData ReadMergeDataFromRtf(std::string_view rtf, const std::string& what);

/// A letter merge, as a word processor does it: the template's body is repeated once per group
/// of records, each MERGEFIELD field taking the value of the current record's field of that
/// name (letter case aside), each NEXT field moving to the next record, and each copy moving on
/// by one record more; copies are separated by page breaks. The template's font, colour and
/// style tables are kept once. A template with no record to show gives one copy with empty
/// fields. Throws RtfError naming `what` when the template is not RTF, is damaged, or uses a
/// field name the data source lacks.
std::string MergeRtfLetters(std::string_view templateRtf, const MergeData& data,
                            const std::string& what);

}  // namespace quillmark
