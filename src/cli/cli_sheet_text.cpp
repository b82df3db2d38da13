#include <optional>
#include <ostream>
#include <string>

#include "cli_command.h"
#include "core/errors.h"
#include "core/qso_groups.h"
#include "core/settings.h"
#include "sheets/sheet_rows.h"
#include "sheets/text_outputs.h"
#include "sheets/text_sheet.h"

namespace quillmark::cli {

namespace {

constexpr const char* kSheetTextUsage =
    "usage: quillmark-cli [--dir FOLDER] sheet text [--call CALL]\n";

}  // namespace

int RunSheetText(const CliContext& context) {
    std::optional<std::string> call;
    for (size_t i = 0; i < context.args.size(); ++i) {
        if (context.args[i] == "--call" && i + 1 < context.args.size() && !call) {
            call = context.args[++i];
        } else {
            context.err << kSheetTextUsage;
            return kUsageError;
        }
    }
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
    const SheetRowList rows = BuildSheetRows(groups.single, groups.multiple);
    if (rows.empty()) {
        context.err << "No data to send to the Notepad !\n";
        return kFailure;
    }
    // Without --call the stored callsign serves, as Cancel in the prompt would.
    const std::string callsign =
        SheetCallsignOf(call ? *call : ReadSettings(context.programFolder).callsign);
    context.out << JoinSheetLines(RenderSheetText(rows, callsign));
    context.out.flush();
    if (!context.out) {
        context.err << "quillmark-cli: cannot write the sheet text\n";
        return kFailure;
    }
    return kSuccess;
}

}  // namespace quillmark::cli
