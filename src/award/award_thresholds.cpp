/*
 * Turns the text table of awards into rules and finds the next step above a count. ReadAwardRules
 * loads the file for ParseAwardRules, which passes each line with content to ReadRule; that leaves
 * the columns to ReadCounts and the steps to ReadStep. These helpers report trouble by throwing
 * Fault, which ParseAwardRules turns into an AwardTableError. Parsing settles what later use
 * relies on: each rule has a column and a step, and no interval is zero. NextStep works on the
 * parsed steps and reads no file.
 */
#include "award/award_thresholds.h"

#include <charconv>

#include "award/award_slots.h"
#include "core/errors.h"
#include "core/qso_line.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

// Returns trimmed views into the text, so the text must outlive them. Empty parts are kept: "a||b"
// gives three parts and an empty text gives one, which lets ReadRule check the number of fields.
std::vector<std::string_view> Split(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t end = text.find(mark); end != std::string_view::npos;
         start = end + 1, end = text.find(mark, start)) {
        parts.push_back(TrimBlanks(text.substr(start, end - start)));
    }
    parts.push_back(TrimBlanks(text.substr(start)));
    return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::string_view word : Split(text, ' ')) {
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    return words;
}

// No award counts near this; a bound keeps every sum of steps far from overflowing.
constexpr size_t kLargestStep = 1000000;

// Accepts plain digits only: the whole text must be used up, so "12x", "+5", "-5" and an empty
// text give nothing, as does a value above kLargestStep.
std::optional<size_t> Number(std::string_view text) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > kLargestStep) {
        return std::nullopt;
    }
    return value;
}

// A word of the table inside a message: short, and without control characters.
std::string Quoted(std::string_view word) {
    constexpr size_t kShown = 40;
    std::string text(word.substr(0, kShown));
    for (char& c : text) {
        // The cast keeps bytes above 127 as they are; where char is signed they would be negative
        // and turn into question marks.
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') {
            c = '?';
        }
    }
    return "\"" + text + (word.size() > kShown ? "...\"" : "\"");
}

// Thrown inside the parser; the caller adds the file and the line.
struct Fault {
    std::string what;
};

size_t ColumnOrFault(std::string_view name) {
    const auto column = AwardColumnOfName(name);
    if (!column || !HasAward(*column)) {
        throw Fault{Quoted(name) + " is no award column"};
    }
    return *column;
}

// Understands three forms: one column name alone, "sum" with its columns, and "bands" with a first
// group, optionally followed by "+" and the further bands. The measure stays at its default,
// Column, for the first form.
void ReadCounts(std::string_view text, AwardRule& rule) {
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) {
        throw Fault{"the award counts nothing"};
    }
    if (words.size() == 1 && words[0] != "sum" && words[0] != "bands") {
        rule.columns.push_back(ColumnOrFault(words[0]));
        return;
    }
    if (words[0] == "sum") {
        rule.measure = AwardMeasure::Sum;
    } else if (words[0] == "bands") {
        rule.measure = AwardMeasure::Bands;
    } else {
        throw Fault{"several columns need \"sum\" or \"bands\" before them"};
    }
    bool further = false;
    for (size_t i = 1; i < words.size(); ++i) {
        // Only the first "+" of a band award switches groups. A second one, or one in a sum, is
        // looked up as a column name.
        if (words[i] == "+" && rule.measure == AwardMeasure::Bands && !further) {
            further = true;
            continue;
        }
        (further ? rule.furtherColumns : rule.columns).push_back(ColumnOrFault(words[i]));
    }
    if (rule.columns.empty()) {
        throw Fault{Quoted(words[0]) + " names no column"};
    }
}

// Reads one word of the steps field: "100" is a single step, "100-300/50" a range, "100+/50" an
// open series, and "current" or "current-9" the number of current entities, less 9 in the second
// case.
AwardStep ReadStep(std::string_view word) {
    const auto fault = [word] { return Fault{Quoted(word) + " is no step"}; };
    AwardStep step;
    if (word.starts_with("current")) {
        step.kind = AwardStep::Kind::Current;
        const std::string_view rest = word.substr(7);
        if (!rest.empty()) {
            const auto below = rest.front() == '-' ? Number(rest.substr(1)) : std::nullopt;
            if (!below) {
                throw fault();
            }
            step.below = *below;
        }
        return step;
    }
    const size_t slash = word.find('/');
    const std::string_view first = word.substr(0, slash);
    if (slash != std::string_view::npos) {
        const auto by = Number(word.substr(slash + 1));
        // StepAbove divides by this interval, so 0 is refused here.
        if (!by || *by == 0) {
            throw fault();
        }
        step.by = *by;
        const size_t dash = first.find('-');
        if (first.ends_with('+')) {
            step.kind = AwardStep::Kind::Open;
        } else if (dash != std::string_view::npos) {
            step.kind = AwardStep::Kind::Range;
            const auto to = Number(first.substr(dash + 1));
            if (!to) {
                throw fault();
            }
            step.to = *to;
        } else {
            throw fault();
        }
        // The start is the text before the "+" of an open series or the "-" of a range. It may be
        // 0.
        const auto from =
            Number(step.kind == AwardStep::Kind::Open ? first.substr(0, first.size() - 1)
                                                      : first.substr(0, dash));
        if (!from || (step.kind == AwardStep::Kind::Range && *from > step.to)) {
            throw fault();
        }
        step.from = *from;
        return step;
    }
    const auto number = Number(word);
    if (!number || *number == 0) {
        throw fault();
    }
    step.from = *number;
    return step;
}

AwardRule ReadRule(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, '|');
    if (fields.size() != 4) {
        throw Fault{"not \"name | counts | entities | steps\""};
    }
    AwardRule rule;
    rule.name = std::string(fields[0]);
    if (rule.name.empty()) {
        throw Fault{"the award has no name"};
    }
    ReadCounts(fields[1], rule);
    if (fields[2] == "current") {
        rule.allTime = false;
    } else if (fields[2] != "all-time") {
        throw Fault{"entities must be \"all-time\" or \"current\", not " + Quoted(fields[2])};
    }
    for (std::string_view word : Words(fields[3])) {
        rule.steps.push_back(ReadStep(word));
    }
    if (rule.steps.empty()) {
        throw Fault{"the award has no step"};
    }
    return rule;
}

// The first value of the step above `count`, if any.
std::optional<size_t> StepAbove(const AwardStep& step, size_t count, size_t currentEntities) {
    switch (step.kind) {
        case AwardStep::Kind::Number:
            return step.from > count ? std::optional(step.from) : std::nullopt;
        case AwardStep::Kind::Current:
            // The checks run in this order so that the unsigned subtraction can't wrap. With 340
            // current entities and 9 below, a count of 330 gives 331 and a count of 331 gives
            // nothing.
            if (currentEntities == 0 || step.below >= currentEntities ||
                currentEntities - step.below <= count) {
                return std::nullopt;
            }
            return currentEntities - step.below;
        case AwardStep::Kind::Range:
        case AwardStep::Kind::Open:
            break;
    }
    // The whole intervals already passed, plus one, lead strictly above the count: from 100 by 50,
    // a count of 99 gives 100, counts of 100 and 149 give 150, and 150 gives 200.
    const size_t value =
        count < step.from ? step.from : step.from + ((count - step.from) / step.by + 1) * step.by;
    // The end need not fall on a step: 100-330/50 stops at 300, since 350 is past it.
    if (step.kind == AwardStep::Kind::Range && value > step.to) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

AwardRules ParseAwardRules(std::string_view text, std::string_view fileName) {
    AwardRules rules;
    size_t number = 0;
    for (const std::string& line : SplitLines(std::string(text))) {
        // Blank and comment lines count as well, so the number in a message matches the file.
        ++number;
        const std::string_view content = TrimBlanks(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        try {
            rules.push_back(ReadRule(content));
        } catch (const Fault& fault) {
            throw AwardTableError(std::string(fileName) + ", line " + std::to_string(number) +
                                  ": " + fault.what + ".");
        }
    }
    if (rules.empty()) {
        throw AwardTableError(std::string(fileName) + " names no award.");
    }
    return rules;
}

AwardRules ReadAwardRules(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kAwardStepsFileName;
    std::string text;
    // Only file errors are translated here; the AwardTableError for a missing file passes the
    // catch unchanged.
    try {
        if (!PathExists(path)) {
            throw AwardTableError(path.string() +
                                  " is missing: the award standings need its endorsement steps.");
        }
        text = ReadWholeFile(path);
    } catch (const FileError& error) {
        throw AwardTableError(error.what());
    }
    return ParseAwardRules(text, path.string());
}

std::optional<size_t> NextStep(const std::vector<AwardStep>& steps, size_t count,
                               size_t currentEntities) {
    // Takes the lowest value over all steps, so their order in the table doesn't matter and they
    // may overlap. Steps 100, 150-300/50 and 120 with a count of 110 give 120.
    std::optional<size_t> next;
    for (const AwardStep& step : steps) {
        const auto above = StepAbove(step, count, currentEntities);
        if (above && (!next || *above < *next)) {
            next = above;
        }
    }
    return next;
}

}  // namespace quillmark
