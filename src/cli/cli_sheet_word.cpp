#include <exception>
#include <ostream>

#include "cli_command.h"
#include "cli_sheet_input.h"
#include "mailmerge/merge_source.h"
#include "mailmerge/rtf_word.h"
#include "mailmerge/word_merge.h"
#include "sheets/sheet_texts.h"

namespace quillmark::cli {

int RunSheetWord(const CliContext& context) {
    int status = kSuccess;
    const std::optional<SheetInput> input =
        ReadSheetInput(context,
                       {"usage: quillmark-cli [--dir FOLDER] sheet word --out FILE [--call CALL]\n",
                        true, kNoDataForWordText},
                       status);
    if (!input) {
        return status;
    }
    // The window's merge, with the merged document written where asked and not opened.
    RtfWord word(input->out);
    try {
        RunWordMerge(word, context.programFolder, BuildMergeSource(input->rows, input->callsign));
    } catch (const std::exception& error) {
        context.err << "quillmark-cli: " << error.what() << "\n";
        return kFailure;
    }
    return kSuccess;
}

}  // namespace quillmark::cli
