#include <ostream>

#include "cli_command.h"
#include "cli_sheet_input.h"
#include "mailmerge/merge_source.h"
#include "sheets/sheet_texts.h"
#include "storage/text_file.h"

namespace quillmark::cli {

int RunSheetMergeSource(const CliContext& context) {
    int status = kSuccess;
    const std::optional<SheetInput> input =
        ReadSheetInput(context,
                       {"usage: quillmark-cli [--dir FOLDER] sheet merge-source [--call CALL]\n",
                        false, kNoDataForWordText},
                       status);
    if (!input) {
        return status;
    }
    // The lines exactly as the data-source file holds them, CR LF included.
    for (const std::string& line : BuildMergeSource(input->rows, input->callsign)) {
        context.out << line << kLineEnd;
    }
    return kSuccess;
}

}  // namespace quillmark::cli
