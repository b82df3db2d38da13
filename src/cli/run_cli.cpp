#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "cli_command.h"
#include "core/version.h"
#include "descriptor_buffer.h"

namespace quillmark::cli {
namespace {

constexpr const char* kUsage =
    "usage: quillmark-cli [--dir FOLDER] list single|multiple\n"
    "       quillmark-cli [--dir FOLDER] lookup [CALL...]\n"
    "       quillmark-cli [--dir FOLDER] import [--entity-from-call] [--skip-duplicates]\n"
    "                     [--qsl-received] [--not-granted] [--not-lotw-confirmed] FILE\n"
    "       quillmark-cli [--dir FOLDER] sheet text|merge-source [--call CALL]\n"
    "       quillmark-cli [--dir FOLDER] sheet pdf|word --out FILE [--call CALL]\n"
    "       quillmark-cli [--dir FOLDER] sheet adif --out FILE\n"
    "       quillmark-cli [--dir FOLDER] check [--call CALL] [--level error|warning|note]\n"
    "       quillmark-cli [--dir FOLDER] progress [--csv [--marks] | --awards]\n"
    "       quillmark-cli [--dir FOLDER] progress --needed AWARD [--csv]\n"
    "       quillmark-cli [--dir FOLDER] credits import FILE | credits clear | credits list\n"
    "       quillmark-cli [--dir FOLDER] select [--dry-run] | select --restore\n"
    "       quillmark-cli [--dir FOLDER] applications record [--date YYYY-MM-DD] [--name TEXT]\n"
    "       quillmark-cli [--dir FOLDER] applications list | reconcile | show N | remove N\n"
    "       quillmark-cli [--dir FOLDER] applications close N [--date YYYY-MM-DD] | reopen N\n"
    "       quillmark-cli --help | --version\n"
    "\n"
    "FOLDER is the program folder whose data and group files are used; it defaults to\n"
    "the folder of quillmark-cli itself. FILE may be \"-\" for standard output.\n"
    "  list      print a group as the program loads it, one stored line per output line\n"
    "  lookup    print the DXCC entity guessed for each call (no CALL: one per input line)\n"
    "  import    import an ADIF file into the single-QSO group; the options take the entity\n"
    "            from the call when a record has no DXCC code, skip QSOs already in the\n"
    "            lists, take only cards received, leave out QSOs with a DXCC credit granted,\n"
    "            leave out QSOs confirmed through LoTW\n"
    "  sheet     write the DXCC Record Sheets: text pages, the mail-merge data source,\n"
    "            a PDF (A4 portrait, 300 dpi), the merged word-processor document or\n"
    "            the QSOs as ADIF in sheet order\n"
    "  check     check the record sheets against the DXCC rules before sending them:\n"
    "            one line per finding, then a summary; status 1 when there are errors,\n"
    "            3 when the check could not be done or its report not written;\n"
    "            --level shows the findings of that level and graver ones only\n"

    "  progress  print the award progress: the entities the sheets claim by band and mode,\n"
    "            new, granted and pending slots marked (--csv: the counts as comma-separated\n"
    "            values; --marks: each count with its mark; --awards: where each award\n"
    "            stands against its next endorsement step; --needed: the current\n"
    "            entities an award (Mixed, CW, 20M, Challenge, Honor Roll, ...) still\n"
    "            needs, with their prefix, continent and any QSO that claims nothing)\n"
    "  credits   import the granted DXCC credits of an ADIF file (CREDIT_GRANTED), clear\n"
    "            them or list them\n"
    "  select    keep only the single-QSO cards that bring new credits, setting the others\n"
    "            aside in qsl_1_set_aside.tnv (--dry-run: only show what it would do);\n"
    "            --restore brings every QSO set aside back\n"
    "  applications  record the lists as an application sent (date and name), list,\n"
    "            show or remove the recorded ones, mark one answered by the desk (close)\n"
    "            or open it again, or reconcile them with the granted credits: the QSOs\n"
    "            of each not credited yet, refused, or granted before it was recorded\n";

using Runner = int (*)(const CliContext&);

// A command and the status it ends with when it fails (its output included); "check" keeps
// status 1 for the errors it finds.
struct Command {
    Runner run;
    int failure = kFailure;
};

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {{"list", {RunList}},
                                                            {"lookup", {RunLookup}},
                                                            {"import", {RunImport}},
                                                            {"sheet", {RunSheet}},
                                                            {"check", {RunCheck, kCheckFailed}},
                                                            {"progress", {RunProgress}},
                                                            {"credits", {RunCredits}},
                                                            {"select", {RunSelect}},
                                                            {"applications", {RunApplications}}};
    return commands;
}

// Whatever a command printed must have arrived: a full disk or a closed pipe behind standard
// output is a failure, never a cut file with exit status 0.
// The reason is the one of the write that failed, which may lie long before the last flush.
int WithOutputChecked(int status, int failure, std::ostream& out, std::ostream& err) {
    errno = 0;
    out.flush();
    if (out) {
        return status;
    }
    int reason = errno;
    if (const auto* kept = dynamic_cast<const DescriptorBuffer*>(out.rdbuf());
        kept != nullptr && kept->failure() != 0) {
        reason = kept->failure();
    }
    err << "quillmark-cli: standard output could not be written"
        << (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()) << "\n";
    return failure;
}

// Reads the options before the subcommand and runs it.
// `failure` becomes the chosen command's failure status.
int Dispatch(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder,
             std::istream& in, std::ostream& out, std::ostream& err, const Clock& clock,
             int& failure) {
    std::filesystem::path folder = defaultFolder;
    size_t next = 0;
    while (next < arguments.size()) {
        const std::string& argument = arguments[next];
        if (argument == "--help" || argument == "-h") {
            out << kUsage;
            return kSuccess;
        }
        if (argument == "--version") {
            out << "quillmark-cli " << VersionText() << "\n";
            return kSuccess;
        }
        if (argument != "--dir") {
            break;
        }
        if (next + 1 >= arguments.size()) {
            err << "quillmark-cli: --dir needs a folder\n" << kUsage;
            return kUsageError;
        }
        folder = arguments[next + 1];
        next += 2;
    }
    if (next >= arguments.size()) {
        err << kUsage;
        return kUsageError;
    }
    auto command = Commands().find(arguments[next]);
    if (command == Commands().end()) {
        err << "quillmark-cli: unknown command \"" << arguments[next] << "\"\n" << kUsage;
        return kUsageError;
    }
    CliContext context{
        folder, {arguments.begin() + static_cast<std::ptrdiff_t>(next) + 1, arguments.end()},
        in,     out,
        err,    clock};
    failure = command->second.failure;
    try {
        return command->second.run(context);
    } catch (const std::exception& error) {
        err << "quillmark-cli: " << error.what() << "\n";
    }
    return failure;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder,
           std::istream& in, std::ostream& out, std::ostream& err, const Clock& clock) {
    int failure = kFailure;
    const int status = Dispatch(arguments, defaultFolder, in, out, err, clock, failure);
    return WithOutputChecked(status, failure, out, err);
}

}  // namespace quillmark::cli
