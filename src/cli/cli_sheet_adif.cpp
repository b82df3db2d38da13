#include <ostream>

#include "cli_command.h"
#include "cli_program_data.h"
#include "core/errors.h"
#include "sheets/sheet_adif.h"
#include "storage/atomic_file.h"

namespace quillmark::cli {

namespace {

constexpr const char* kAdifUsage =
    "usage: quillmark-cli [--dir FOLDER] sheet adif --out FILE\n"
    "Writes the sheets' QSOs as an ADIF file in sheet order, the row numbers in\n"
    "APP_QUILLMARK_ROW, the multiple-QSO rows marked in APP_QUILLMARK_LIST with their\n"
    "card in APP_QUILLMARK_CARD.\n";

}  // namespace

int RunSheetAdif(const CliContext& context) {
    if (context.args.size() == 1 && (context.args[0] == "--help" || context.args[0] == "-h")) {
        context.out << kAdifUsage;
        return kSuccess;
    }
    if (context.args.size() != 2 || context.args[0] != "--out") {
        context.err << kAdifUsage;
        return kUsageError;
    }
    const std::filesystem::path out = context.args[1];
    std::optional<Job> job = OpenJobReporting(context, {.entities = true, .groups = true});
    if (!job) {
        return kFailure;
    }
    const SheetAdif adif =
        SheetAdifOf(job->groups.single, job->groups.multiple, job->entities, job->Today());
    try {
        if (out == kStandardOutputPath) {
            context.out << adif.text;
        } else {
            WriteSheetAdifFile(out, adif);
        }
    } catch (const FileError& error) {
        context.err << error.what() << "\n";
        return kFailure;
    }
    std::ostream& note = out == kStandardOutputPath ? context.err : context.out;
    note << "Wrote " << adif.rows << " QSO(s) to " << out.string() << "\n";
    if (const std::string leftOut = SheetAdifNote(adif); !leftOut.empty()) {
        note << leftOut << "\n";
    }
    return kSuccess;
}

}  // namespace quillmark::cli
