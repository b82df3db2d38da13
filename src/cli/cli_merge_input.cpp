#include "cli_merge_input.h"

#include <ostream>

#include "core/errors.h"
#include "core/qso_groups.h"
#include "core/settings.h"

namespace quillmark::cli {

std::optional<MergeInput> ReadMergeInput(const CliContext& context, bool takesOut,
                                         const char* usage, int& status) {
    std::optional<std::string> call;
    MergeInput input;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& argument = context.args[i];
        const bool hasValue = i + 1 < context.args.size();
        if (argument == "--call" && hasValue && !call) {
            call = context.args[++i];
        } else if (takesOut && argument == "--out" && hasValue && !input.out) {
            input.out = context.args[++i];
        } else {
            context.err << usage;
            status = kUsageError;
            return std::nullopt;
        }
    }
    if (takesOut && !input.out) {
        context.err << usage;
        status = kUsageError;
        return std::nullopt;
    }
    QsoGroups groups;
    try {
        LoadReport report = LoadGroupFiles(context.programFolder, groups);
        for (const auto& message : report.messages) {
            context.err << message << "\n";
        }
    } catch (const FileError& error) {
        context.err << error.what() << "\n";
        status = kFailure;
        return std::nullopt;
    }
    input.rows = BuildSheetRows(groups.single, groups.multiple);
    if (input.rows.empty()) {
        context.err << "No data to send to the MS Word !\n";
        status = kFailure;
        return std::nullopt;
    }
    input.callsign = call ? *call : ReadSettings(context.programFolder).callsign;
    for (char& c : input.callsign) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    status = kSuccess;
    return input;
}

}  // namespace quillmark::cli
