#include <ostream>

#include "cli_command.h"
#include "cli_sheet_input.h"
#include "sheets/sheet_texts.h"
#include "sheets/text_sheet.h"

namespace quillmark::cli {

int RunSheetText(const CliContext& context) {
    int status = kSuccess;
    const std::optional<SheetInput> input =
        ReadSheetInput(context,
                       {"usage: quillmark-cli [--dir FOLDER] sheet text [--call CALL]\n", false,
                        kNoDataForNotepadText},
                       status);
    if (!input) {
        return status;
    }
    context.out << JoinSheetLines(RenderSheetText(input->rows, input->callsign));
    return kSuccess;
}

}  // namespace quillmark::cli
