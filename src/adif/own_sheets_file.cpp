#include "adif/own_sheets_file.h"

#include "adif/adif_fields.h"
#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {

bool IsOwnSheetsHeader(std::string_view header) {
    return EqualIgnoringAsciiCase(TrimBlanks(FindAdifField(header, "PROGRAMID").value_or("")),
                                  kOwnProgramId);
}

bool IsMultipleListRecord(std::string_view recordText) {
    return EqualIgnoringAsciiCase(TrimBlanks(FindAdifField(recordText, kListField).value_or("")),
                                  kMultipleListValue);
}

}  // namespace quillmark
