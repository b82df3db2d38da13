#include <ostream>

#include "cli_command.h"

namespace quillmark::cli {

// Placeholder until this sheet output is built.
int RunSheetWord(const CliContext& context) {
    context.err << "quillmark-cli: this sheet output is not available yet\n";
    return kFailure;
}

}  // namespace quillmark::cli
