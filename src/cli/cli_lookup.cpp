#include <ostream>

#include "cli_command.h"

namespace quillmark::cli {

// Placeholder until the lookup command is built.
int RunLookup(const CliContext& context) {
    context.err << "quillmark-cli: lookup is not available yet\n";
    return kFailure;
}

}  // namespace quillmark::cli
