#include "cli_sheet_input.h"

#include <ostream>

#include "cli_program_data.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

std::optional<SheetInput> ReadSheetInput(const CliContext& context, const SheetArguments& arguments,
                                         int& status) {
    std::optional<std::string> call;
    std::optional<std::string> out;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& argument = context.args[i];
        if (argument == "--help" || argument == "-h") {
            context.out << arguments.usage;
            status = kSuccess;
            return std::nullopt;
        }
        std::optional<std::string>* target = argument == "--call"                        ? &call
                                             : argument == "--out" && arguments.takesOut ? &out
                                                                                         : nullptr;
        if (target == nullptr || target->has_value() || i + 1 >= context.args.size()) {
            context.err << arguments.usage;
            status = kUsageError;
            return std::nullopt;
        }
        *target = context.args[++i];
    }
    if (arguments.takesOut && (!out || out->empty())) {
        context.err << arguments.usage;
        status = kUsageError;
        return std::nullopt;
    }
    std::optional<Job> job = OpenJobReporting(context, {.settings = true, .groups = true});
    if (!job) {
        status = kFailure;
        return std::nullopt;
    }
    SheetInput input;
    input.rows = BuildSheetRows(job->groups.single, job->groups.multiple);
    if (input.rows.empty() && arguments.emptyMessage != nullptr) {
        context.err << arguments.emptyMessage << "\n";
        status = kFailure;
        return std::nullopt;
    }
    input.callsign = SheetCallsignOf(call ? *call : job->settings.callsign);
    input.out = out.value_or("");
    status = kSuccess;
    return input;
}

}  // namespace quillmark::cli
