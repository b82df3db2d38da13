#include <ostream>

#include "cli_command.h"
#include "cli_sheet_input.h"
#include "sheets/text_sheet.h"

namespace quillmark::cli {

int RunSheetText(const CliContext& context) {
    int status = kSuccess;
    const std::optional<SheetInput> input =
        ReadSheetInput(context,
                       {"usage: quillmark-cli [--dir FOLDER] sheet text [--call CALL]\n", false,
                        "No data to send to the Notepad !"},
                       status);
    if (!input) {
        return status;
    }
    context.out << JoinSheetLines(RenderSheetText(input->rows, input->callsign));
    context.out.flush();
    if (!context.out) {
        context.err << "quillmark-cli: cannot write the sheet text\n";
        return kFailure;
    }
    return kSuccess;
}

}  // namespace quillmark::cli
