#include <ostream>

#include "cli_command.h"

namespace quillmark::cli {

// Placeholder until the sheet command is built.
int RunSheet(const CliContext& context) {
    context.err << "quillmark-cli: sheet is not available yet\n";
    return kFailure;
}

}  // namespace quillmark::cli
