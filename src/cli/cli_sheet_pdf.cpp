#include <ostream>

#include "cli_command.h"
#include "cli_sheet_input.h"
#include "core/errors.h"
#include "sheets/pdf_writer.h"
#include "storage/atomic_file.h"

namespace quillmark::cli {

int RunSheetPdf(const CliContext& context) {
    int status = kSuccess;
    // No rows still gives one page, as the printer does.
    const std::optional<SheetInput> input = ReadSheetInput(
        context,
        {"usage: quillmark-cli [--dir FOLDER] sheet pdf --out FILE [--call CALL]\n"
         "Writes the DXCC Record Sheets as the printer draws them, one PDF page per sheet page\n"
         "(A4 portrait, 300 dpi, 41-dot margins). CALL defaults to the stored callsign.\n",
         true, nullptr},
        status);
    if (!input) {
        return status;
    }
    try {
        WriteSheetPdf(input->out, input->rows, input->callsign);
    } catch (const FileError& error) {
        context.err << error.what() << "\n";
        return kFailure;
    }
    // With the PDF itself on standard output, the note goes to standard error.
    std::ostream& note = input->out == kStandardOutputPath ? context.err : context.out;
    note << "Wrote " << PageCount(input->rows.size()) << " page(s) to " << input->out.string()
         << "\n";
    return kSuccess;
}

}  // namespace quillmark::cli
