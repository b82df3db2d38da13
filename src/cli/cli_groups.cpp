#include "cli_groups.h"

#include <ostream>

#include "core/errors.h"

namespace quillmark::cli {

std::optional<QsoGroups> LoadGroupsReporting(const CliContext& context) {
    QsoGroups groups;
    try {
        for (const auto& message : LoadGroupFiles(context.programFolder, groups).messages) {
            context.err << message << "\n";
        }
    } catch (const FileError& error) {
        context.err << error.what() << "\n";
        return std::nullopt;
    }
    return groups;
}

}  // namespace quillmark::cli
