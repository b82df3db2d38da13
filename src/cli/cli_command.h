#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/clock.h"

namespace quillmark::cli {

/// Exit statuses of every subcommand.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;
/// "check" only: the check could not be done or its report not written (1 is "errors found").
inline constexpr int kCheckFailed = 3;

/// What every subcommand gets: the program folder, its own arguments and the streams.
struct CliContext {
    std::filesystem::path programFolder;
    std::vector<std::string> args;  // the arguments after the subcommand's name
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    /// Where today's date comes from.
    Clock clock;
};

/// The subcommands; each prints its errors to err and returns an exit status.
int RunList(const CliContext& context);
int RunLookup(const CliContext& context);
int RunImport(const CliContext& context);
int RunSheet(const CliContext& context);
int RunCheck(const CliContext& context);
int RunProgress(const CliContext& context);
int RunCredits(const CliContext& context);
int RunSelect(const CliContext& context);
int RunApplications(const CliContext& context);
/// The kinds of "sheet"; their context holds the arguments after the kind.
int RunSheetText(const CliContext& context);
int RunSheetMergeSource(const CliContext& context);
int RunSheetPdf(const CliContext& context);
int RunSheetWord(const CliContext& context);
int RunSheetAdif(const CliContext& context);

/// Parses the whole command line and runs the chosen subcommand; today's date comes from the
/// clock.
int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder,
           std::istream& in, std::ostream& out, std::ostream& err, const Clock& clock);

}  // namespace quillmark::cli
