#pragma once

#include <string>
#include <vector>

#include "award/sheet_check.h"

namespace quillmark {

/// "No. 12: error: text"; a finding about the sheets as a whole reads "Sheets: error: text".
std::string FindingLine(const Finding& finding);

/// The summary, one line each: QSOs, pages, entities, entities per mode and per band, the QSOs
/// that add no credit, the counts of errors, warnings and notes, the lookup warnings and their
/// calls, cty.dat's version date (and, when it is old, its age and what to do), then what the
/// envelope costs.
std::vector<std::string> SummaryLines(const CheckSummary& summary);

/// The summary lines, each followed by "\n".
std::string SummaryText(const CheckSummary& summary);

/// The whole report: one line per finding, an empty line, the summary; every line ends with
/// "\n". Without findings it is the summary alone.
std::string CheckReportText(const SheetCheck& check);

}  // namespace quillmark
