#include "award/sheet_check_text.h"

namespace quillmark {

namespace {

// "CW 40, PHONE 61, DIGITAL 3, SAT 0": the first N names, each with its count.
template <size_t M, size_t N>
std::string CountList(const std::array<std::string_view, M>& names,
                      const std::array<size_t, N>& counts) {
    static_assert(N <= M);
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        text += i == 0 ? "" : ", ";
        text += names[i];
        text += ' ';
        text += std::to_string(counts[i]);
    }
    return text;
}

// "1 warning", "76 warnings".
std::string Counted(size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

std::string FindingLine(const Finding& finding) {
    std::string line = finding.row == 0 ? "Sheets" : "No. " + std::to_string(finding.row);
    line += ": ";
    line += LevelName(finding.level);
    line += ": ";
    line += finding.text;
    return line;
}

std::vector<std::string> SummaryLines(const CheckSummary& summary) {
    std::vector<std::string> lines{
        "QSOs: " + std::to_string(summary.qsos),
        "Pages: " + std::to_string(summary.pages),
        "Entities: " + std::to_string(summary.entities),
        "Entities by mode: " + CountList(kModeAwardNames, summary.entitiesByMode),
        "Entities by band: " + CountList(kAwardBands, summary.entitiesByBand),
        "QSOs that add no credit: " + std::to_string(summary.noCredit),
        "Errors: " + std::to_string(summary.errors) + ", warnings: " +
            std::to_string(summary.warnings) + ", notes: " + std::to_string(summary.notes),
        "Lookup differs: " + Counted(summary.lookupWarnings, "warning") + " on " +
            Counted(summary.lookupCalls, "call"),
        "cty.dat version: " +
            (summary.ctyVersion ? DateText(*summary.ctyVersion) : std::string("not given")),
    };
    if (summary.ctyAgeAdvice) {
        lines.push_back(*summary.ctyAgeAdvice);
    }
    for (std::string& line : EnvelopeCostLines(summary.cost)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CheckReportText(const SheetCheck& check) {
    std::string text;
    for (const Finding& finding : check.findings) {
        text += FindingLine(finding);
        text += '\n';
    }
    if (!check.findings.empty()) {
        text += '\n';
    }
    return text + SummaryText(check.summary);
}

std::string SummaryText(const CheckSummary& summary) {
    std::string text;
    for (const std::string& line : SummaryLines(summary)) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace quillmark
