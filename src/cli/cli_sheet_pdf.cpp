#include <optional>
#include <ostream>
#include <stdexcept>

#include "cli_command.h"
#include "core/errors.h"
#include "core/qso_groups.h"
#include "core/settings.h"
#include "sheets/pdf_writer.h"
#include "sheets/sheet_rows.h"

namespace quillmark::cli {

namespace {

constexpr const char* kPdfUsage =
    "usage: quillmark-cli [--dir FOLDER] sheet pdf --out FILE [--call CALL]\n"
    "Writes the DXCC Record Sheets as the printer draws them, one PDF page per sheet page\n"
    "(A4 portrait, 300 dpi, 41-dot margins). CALL defaults to the stored callsign.\n";

std::string UpperCased(std::string text) {
    // Only a-z are raised, as the callsign prompt does; other bytes stay as given.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

int RunSheetPdf(const CliContext& context) {
    std::optional<std::string> out;
    std::optional<std::string> call;
    const auto& args = context.args;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            context.out << kPdfUsage;
            return kSuccess;
        }
        std::optional<std::string>* target = args[i] == "--out"    ? &out
                                             : args[i] == "--call" ? &call
                                                                   : nullptr;
        if (target == nullptr || target->has_value() || i + 1 >= args.size()) {
            context.err << kPdfUsage;
            return kUsageError;
        }
        *target = args[++i];
    }
    if (!out || out->empty()) {
        context.err << kPdfUsage;
        return kUsageError;
    }

    QsoGroups groups;
    try {
        LoadReport report = LoadGroupFiles(context.programFolder, groups);
        for (const auto& message : report.messages) {
            context.err << message << "\n";
        }
        const std::string callsign =
            UpperCased(call ? *call : ReadSettings(context.programFolder).callsign);
        const SheetRowList rows = BuildSheetRows(groups.single, groups.multiple);
        WriteSheetPdf(*out, rows, callsign);
        context.out << "Wrote " << PageCount(rows.size()) << " page(s) to " << *out << "\n";
    } catch (const FileError& error) {
        context.err << error.what() << "\n";
        return kFailure;
    }
    return kSuccess;
}

}  // namespace quillmark::cli
