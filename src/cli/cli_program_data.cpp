#include "cli_program_data.h"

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

std::optional<EntityLoadResult> LoadEntitiesReporting(const CliContext& context) {
    EntityLoadResult entities = LoadEntityTable(context.programFolder);
    if (!entities.Succeeded()) {
        context.err << entities.errorMessage << "\n";
        return std::nullopt;
    }
    for (const std::string& warning : entities.warnings) {
        context.err << warning << "\n";
    }
    return entities;
}

}  // namespace quillmark::cli
