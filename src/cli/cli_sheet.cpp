#include <ostream>

#include "cli_command.h"

namespace quillmark::cli {

int RunSheet(const CliContext& context) {
    if (context.args.empty()) {
        context.err
            << "usage: quillmark-cli [--dir FOLDER] sheet text|merge-source|pdf|word|adif ...\n";
        return kUsageError;
    }
    const std::string& kind = context.args[0];
    CliContext rest{context.programFolder,
                    {context.args.begin() + 1, context.args.end()},
                    context.in,
                    context.out,
                    context.err,
                    context.clock};
    if (kind == "text") {
        return RunSheetText(rest);
    }
    if (kind == "merge-source") {
        return RunSheetMergeSource(rest);
    }
    if (kind == "pdf") {
        return RunSheetPdf(rest);
    }
    if (kind == "word") {
        return RunSheetWord(rest);
    }
    if (kind == "adif") {
        return RunSheetAdif(rest);
    }
    context.err << "quillmark-cli: unknown sheet kind \"" << kind << "\"\n";
    return kUsageError;
}

}  // namespace quillmark::cli
