/*
 * Builds form letters from an RTF template and a list of records, and reads such records from an
 * RTF table. MergeRtfLetters tokenizes the template, copies its header once, and has
 * TemplateReader cut the body into segments: template bytes, field places and record steps. That
 * list is then played once per letter, while one record index runs on from letter to letter.
 * Tokens and segments view the template's bytes instead of copying them, so those bytes must stay
 * alive until the merged string is built. An unknown field name or an empty record list ends the
 * merge with an RtfError.
 */
#include "rtf/rtf_merge.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/ascii.h"
#include "rtf/rtf.h"

namespace quillmark {

namespace {

/// Document-level destinations that open an RTF file and must appear once in a merged one.
constexpr std::array<std::string_view, 21> kHeaderDestinations = {
    "fonttbl",  "colortbl",  "stylesheet", "info",     "listtable",          "listoverridetable",
    "revtbl",   "rsidtbl",   "generator",  "filetbl",  "latentstyles",       "themedata",
    "xmlnstbl", "datastore", "mmathPr",    "pgdsctbl", "colorschememapping", "template",
    "defchp",   "defpap",    "fchars"};

/// Control words that begin the body of a document: text formatting in the header stays there.
constexpr std::array<std::string_view, 11> kBodyWords = {
    "pard", "plain", "sectd", "par", "page", "sect", "trowd", "line", "tab", "cell", "row"};

/// Words that are text, not formatting, inside a field result.
constexpr std::array<std::string_view, 9> kContentWords = {"par",  "cell", "row", "tab",   "line",
                                                           "sect", "page", "u",   "bullet"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Line ends between RTF tokens only lay out the file, so they neither start the body nor end a
// field's run of formatting. A space does count as text.
bool IsBlankText(std::string_view text) {
    return text.find_first_not_of("\r\n") == std::string_view::npos;
}

// The index must be that of a group start; a token follows it because the group has at least its
// end. A group marked `\*` counts as header whatever its name, other groups only when listed.
bool IsHeaderGroup(const std::vector<RtfToken>& tokens, size_t index) {
    const RtfToken& first = tokens[index + 1];
    if (first.kind == RtfTokenKind::ControlSymbol && first.name == "*") {
        return true;
    }
    return first.kind == RtfTokenKind::ControlWord && Contains(kHeaderDestinations, first.name);
}

/// The merge instructions of a template that should not be copied into merged documents.
bool IsMailMergeGroup(const std::vector<RtfToken>& tokens, size_t index) {
    return index + 2 < tokens.size() && tokens[index + 1].kind == RtfTokenKind::ControlSymbol &&
           tokens[index + 1].name == "*" && tokens[index + 2].IsWord("mailmerge");
}

// Spans from the start of the first token to the end of the last one before `last`. This works
// only because the raw views lie in one buffer, in order.
std::string_view RawOf(const std::vector<RtfToken>& tokens, size_t first, size_t last) {
    if (first >= last) {
        return {};
    }
    const char* begin = tokens[first].raw.data();
    const char* end = tokens[last - 1].raw.data() + tokens[last - 1].raw.size();
    return {begin, static_cast<size_t>(end - begin)};
}

/// The words of a field instruction; a quoted word may hold blanks.
std::vector<std::string> InstructionWords(std::string_view instruction) {
    // `MERGEFIELD "Last Name" \* MERGEFORMAT` gives the words MERGEFIELD, Last Name, \* and
    // MERGEFORMAT; the quotes themselves are dropped.
    std::vector<std::string> words;
    size_t at = 0;
    while (at < instruction.size()) {
        if (instruction[at] == ' ' || instruction[at] == '\t' || instruction[at] == '\n') {
            ++at;
            continue;
        }
        if (instruction[at] == '"') {
            const size_t close = instruction.find('"', at + 1);
            // An unclosed quote takes the rest of the instruction. `at` then becomes size + 1,
            // which still ends the loop.
            const size_t end = close == std::string_view::npos ? instruction.size() : close;
            words.emplace_back(instruction.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        const size_t end = instruction.find_first_of(" \t\n", at);
        const size_t stop = end == std::string_view::npos ? instruction.size() : end;
        words.emplace_back(instruction.substr(at, stop - at));
        at = stop;
    }
    return words;
}

// One step in playing a letter. The prefix is an owned string, not a view, because it is pieced
// together from separate tokens.
struct Segment {
    enum class Kind { Copy, Field, Next } kind;
    std::string_view raw;  // Copy: the template bytes
    size_t column = 0;     // Field: the data source column
    std::string prefix;    // Field: the character formatting of the field's shown result
};

// Parses the body once, so that work does not grow with the number of records. It keeps references
// to the tokens, the data and the name, which must outlive it.
class TemplateReader {
  public:
    TemplateReader(const std::vector<RtfToken>& tokens, const MergeData& data,
                   const std::string& what)
        : tokens_(tokens), data_(data), what_(what) {}

    /// Splits [first, last) into copied template text and merge fields.
    void Read(size_t first, size_t last) {
        // copyFrom is the first token not yet given to a segment. Whenever something is left out,
        // the stretch before it is closed and copyFrom jumps past it.
        size_t copyFrom = first;
        size_t depth = 0;
        bool firstSection = true;
        for (size_t i = first; i < last; ++i) {
            const RtfToken& token = tokens_[i];
            // The range holds whole groups and excludes the document's closing brace, so depth
            // does not fall below zero.
            if (token.kind == RtfTokenKind::GroupEnd) {
                --depth;
                continue;
            }
            if (token.kind == RtfTokenKind::ControlWord && depth == 0) {
                if (token.name == "sect") {
                    // Later sections of the same letter keep their own kind of break.
                    firstSection = false;
                }
                // Every copy must begin on a page of its own, whatever break the template's
                // first section asks for.
                if (firstSection && (token.name == "sbknone" || token.name == "sbkcol")) {
                    AddCopy(copyFrom, i);
                    copyFrom = i + 1;
                }
                continue;
            }
            if (token.kind != RtfTokenKind::GroupStart) {
                continue;
            }
            if (!tokens_[i + 1].IsWord("field")) {
                ++depth;
                continue;
            }
            // The loop jumps to the field's end whether or not it becomes a segment, so neither of
            // its braces changes depth.
            std::optional<Segment> field = ReadField(i);
            if (field) {
                AddCopy(copyFrom, i);
                segments_.push_back(std::move(*field));
                copyFrom = token.match + 1;
            }
            // Another kind of field is copied as it stands.
            i = token.match;
        }
        AddCopy(copyFrom, last);
    }

    const std::vector<Segment>& Segments() const { return segments_; }

  private:
    void AddCopy(size_t first, size_t last) {
        // Two fields side by side leave an empty range between them, which needs no segment.
        if (first < last) {
            segments_.push_back({Segment::Kind::Copy, RawOf(tokens_, first, last), 0, {}});
        }
    }

    /// The field group at `start` as a merge segment, or nothing for fields left alone.
    std::optional<Segment> ReadField(size_t start) {
        const size_t end = tokens_[start].match;
        // Zero stands for "not found": token 0 is the document's opening brace, so no group inside
        // a field can have that index.
        size_t instruction = 0;
        size_t result = 0;
        // Starts after the brace and the \field word. Child groups are identified and then skipped
        // whole, so a field nested in the result is not mistaken for a part of this one.
        for (size_t i = start + 2; i < end; ++i) {
            if (tokens_[i].kind != RtfTokenKind::GroupStart) {
                continue;
            }
            size_t first = i + 1;
            if (tokens_[first].kind == RtfTokenKind::ControlSymbol && tokens_[first].name == "*") {
                ++first;
            }
            if (tokens_[first].IsWord("fldinst")) {
                instruction = i;
            } else if (tokens_[first].IsWord("fldrslt")) {
                result = i;
            }
            i = tokens_[i].match;
        }
        if (instruction == 0) {
            return std::nullopt;
        }
        const std::vector<std::string> words =
            InstructionWords(RtfPlainText(tokens_, instruction + 1, tokens_[instruction].match));
        if (words.empty()) {
            return std::nullopt;
        }
        if (EqualIgnoringAsciiCase(words[0], "NEXT")) {
            return Segment{Segment::Kind::Next, {}, 0, {}};
        }
        if (!EqualIgnoringAsciiCase(words[0], "MERGEFIELD")) {
            return std::nullopt;
        }
        const std::string name =
            words.size() > 1 ? std::string(TrimBlanks(words[1])) : std::string();
        const auto& names = data_.fieldNames;
        // The position found also serves as the index into each record, since values follow the
        // order of the names. Of two equal names the first is taken.
        auto found = std::find_if(names.begin(), names.end(), [&name](const std::string& field) {
            return EqualIgnoringAsciiCase(TrimBlanks(field), name);
        });
        if (name.empty() || found == names.end()) {
            throw RtfError("The merge field \"" + name + "\" of \"" + what_ +
                           "\" is not a field of the data source.");
        }
        return Segment{Segment::Kind::Field,
                       {},
                       static_cast<size_t>(found - names.begin()),
                       result == 0 ? std::string() : FormattingOf(result)};
    }

    /// The formatting words that the field's shown result begins with, so the merged value
    /// keeps the template's look.
    std::string FormattingOf(size_t result) const {
        // `{\fldrslt {\b\fs24 Name}}` gives `\b\fs24 `: inner groups are entered, and the walk
        // stops at the first real text.
        std::string prefix;
        const size_t end = tokens_[result].match;
        for (size_t i = result + 1; i < end; ++i) {
            const RtfToken& token = tokens_[i];
            if (token.kind == RtfTokenKind::GroupStart) {
                if (IsSkippedDestination(tokens_, i)) {
                    i = token.match;
                }
                continue;
            }
            if (token.kind == RtfTokenKind::GroupEnd) {
                continue;
            }
            if (token.kind == RtfTokenKind::Text && IsBlankText(token.raw)) {
                continue;
            }
            if (token.kind != RtfTokenKind::ControlWord || Contains(kContentWords, token.name)) {
                break;
            }
            // \fldrslt would mark the value as a field result with no field around it, and \bin
            // would announce raw bytes that are not copied.
            if (!token.IsWord("fldrslt") && !token.IsWord("bin")) {
                prefix += token.raw;
            }
        }
        // The blank ends the last control word: without it, `\fs24` before the value 7 would read
        // as `\fs247`. RTF takes one such blank as part of the word, so it does not show.
        if (!prefix.empty() && prefix.back() != ' ') {
            prefix += ' ';
        }
        return prefix;
    }

    const std::vector<RtfToken>& tokens_;
    const MergeData& data_;
    const std::string& what_;
    std::vector<Segment> segments_;
};

}  // namespace

MergeData ReadMergeDataFromRtf(std::string_view rtf, const std::string& what) {
    if (rtf.size() > kMaxRtfTableBytes) {
        throw RtfError("\"" + what + "\" is too large to be read as a data source.");
    }
    std::vector<std::vector<std::string>> rows = ReadRtfTableRows(rtf, what);
    if (rows.empty()) {
        throw RtfError("The data source \"" + what + "\" holds no table.");
    }
    MergeData data;
    for (const std::string& name : rows.front()) {
        data.fieldNames.emplace_back(TrimBlanks(name));
    }
    // A table with only a heading row gives no records, which MergeRtfLetters refuses. Short rows
    // stay short, so a reader must check the column against the record's size.
    data.records.assign(std::make_move_iterator(rows.begin() + 1),
                        std::make_move_iterator(rows.end()));
    return data;
}

std::string MergeRtfLetters(std::string_view templateRtf, const MergeData& data,
                            const std::string& what) {
    const std::vector<RtfToken> tokens = TokenizeRtf(templateRtf, what);
    // The match of the first token is the brace that closes the document; both the header scan and
    // the body stop before it.
    const size_t outerEnd = tokens.front().match;

    // The header: everything before the first paragraph, section or text of the body.
    size_t bodyStart = 1;
    while (bodyStart < outerEnd) {
        const RtfToken& token = tokens[bodyStart];
        bool header = false;
        switch (token.kind) {
            case RtfTokenKind::ControlWord:
                // In `{\rtf1\ansi{\fonttbl...}\pard Dear`, the words \rtf1 and \ansi and the font
                // table are header, and the body starts at \pard.
                header = !Contains(kBodyWords, token.name);
                break;
            case RtfTokenKind::Text:
                header = IsBlankText(token.raw);
                break;
            case RtfTokenKind::Binary:
                header = true;
                break;
            case RtfTokenKind::GroupStart:
                header = IsHeaderGroup(tokens, bodyStart);
                break;
            default:
                break;
        }
        if (!header) {
            break;
        }
        // A header group is passed over whole, so a word such as \plain inside a style does not
        // start the body.
        bodyStart = token.kind == RtfTokenKind::GroupStart ? token.match + 1 : bodyStart + 1;
    }

    std::string merged;
    size_t copyFrom = 0;
    // The scan starts at token 1 but copying starts at token 0, so the document's opening brace is
    // written too.
    for (size_t i = 1; i < bodyStart; ++i) {
        if (tokens[i].kind == RtfTokenKind::GroupStart) {
            if (IsMailMergeGroup(tokens, i)) {
                merged += RawOf(tokens, copyFrom, i);
                copyFrom = tokens[i].match + 1;
            }
            i = tokens[i].match;
        }
    }
    merged += RawOf(tokens, copyFrom, bodyStart);
    // RTF does not show a line end, but it does end a control word, so the header's last word
    // cannot run into the body.
    merged += '\n';

    TemplateReader reader(tokens, data, what);
    // Reading the template first means that an unknown field name is reported before missing
    // records are.
    reader.Read(bodyStart, outerEnd);

    if (data.records.empty()) {
        throw RtfError("The data source of \"" + what + "\" holds no records.");
    }
    size_t record = 0;
    bool first = true;
    while (record < data.records.size()) {
        if (!first) {
            // Each copy starts on a page of its own.
            merged += "\\sect\n";
        }
        first = false;
        for (const Segment& segment : reader.Segments()) {
            switch (segment.kind) {
                case Segment::Kind::Copy:
                    merged += segment.raw;
                    break;
                case Segment::Kind::Next:
                    // With three records and one NEXT per letter, the first letter uses records 0
                    // and 1. The second uses record 2, then index 3, which is past the end, so its
                    // remaining fields come out empty.
                    ++record;
                    break;
                case Segment::Kind::Field: {
                    const std::vector<std::string>* values =
                        record < data.records.size() ? &data.records[record] : nullptr;
                    // The group confines the prefix to the value, so the text after the field
                    // keeps its own formatting.
                    merged += '{';
                    merged += segment.prefix;
                    if (values && segment.column < values->size()) {
                        merged += RtfEscape((*values)[segment.column]);
                    }
                    merged += '}';
                    break;
                }
            }
        }
        // This step ends the loop even for a template without NEXT, which gives one letter per
        // record.
        ++record;
    }
    // The template's closing brace lies outside the range that was read, so it is written here,
    // once, after the last letter.
    merged += "}\n";
    return merged;
}

}  // namespace quillmark
