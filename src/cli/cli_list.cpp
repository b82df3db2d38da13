#include <ostream>

#include "cli_command.h"
#include "core/errors.h"
#include "core/qso_groups.h"

namespace quillmark::cli {

int RunList(const CliContext& context) {
    if (context.args.size() != 1 ||
        (context.args[0] != "single" && context.args[0] != "multiple")) {
        context.err << "usage: quillmark-cli [--dir FOLDER] list single|multiple\n";
        return kUsageError;
    }
    GroupKind kind = context.args[0] == "single" ? GroupKind::Single : GroupKind::Multiple;
    QsoGroups groups;
    try {
        LoadReport report = LoadGroupFiles(context.programFolder, groups);
        for (const auto& message : report.messages) {
            context.err << message << "\n";
        }
    } catch (const FileError& error) {
        context.err << error.what() << "\n";
        return kFailure;
    }
    groups.Of(kind).ForEach([&](const QsoLine& line) { context.out << line << "\n"; });
    return kSuccess;
}

}  // namespace quillmark::cli
