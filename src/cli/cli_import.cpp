#include <ostream>

#include "cli_command.h"

namespace quillmark::cli {

// Placeholder until the import command is built.
int RunImport(const CliContext& context) {
    context.err << "quillmark-cli: import is not available yet\n";
    return kFailure;
}

}  // namespace quillmark::cli
