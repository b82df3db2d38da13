/*
 * Cuts RTF bytes into tokens, walks them to collect plain text or table rows, and escapes text for
 * writing. RtfScanner makes the tokens one at a time; TokenizeRtf stores them with their group
 * matches, while the streaming table reader pulls them through ScannerStream. WalkText accepts
 * either stream and drives a sink, so both ways share one set of skipping and decoding rules.
 * Tokens hold views into the source bytes, which must outlive them.
 */
#include "rtf/rtf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <optional>
#include <type_traits>

#include "core/ascii.h"

namespace quillmark {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

size_t SkipLeadingSpace(std::string_view bytes) {
    size_t at = 0;
    // A UTF-8 byte order mark, as some editors write, is no reason to refuse the file.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        at = 3;
    }
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n' || bytes[at] == '\t')) {
        ++at;
    }
    return at;
}

/// Reads one control word or symbol starting at the backslash at `at`.
RtfToken ReadControl(std::string_view rtf, size_t& at) {
    // Leaves `at` just past the token, and raw spans all that was consumed, so the raw parts
    // joined in order give the source back.
    const size_t start = at;
    ++at;  // the backslash
    RtfToken token{RtfTokenKind::ControlSymbol, {}, {}, false, 0, 0};
    if (at >= rtf.size()) {
        // A backslash as the last byte gives a symbol with an empty name; the scanner's next call
        // then reports the document as cut off.
        token.raw = rtf.substr(start);
        token.name = token.raw.substr(0, 0);
        return token;
    }
    if (!IsAsciiLetter(rtf[at])) {
        token.name = rtf.substr(at, 1);
        ++at;
        if (token.name == "'") {
            // "\'e9" gives 14 * 16 + 9 = 233. When a digit is bad or absent, neither is consumed:
            // "\'zz" gives -1 and "zz" is read next as text.
            int high = at < rtf.size() ? HexValue(rtf[at]) : -1;
            int low = at + 1 < rtf.size() ? HexValue(rtf[at + 1]) : -1;
            token.hasParameter = true;
            if (high >= 0 && low >= 0) {
                token.parameter = high * 16 + low;
                at += 2;
            } else {
                token.parameter = -1;
            }
        }
        token.raw = rtf.substr(start, at - start);
        return token;
    }
    token.kind = RtfTokenKind::ControlWord;
    const size_t nameStart = at;
    while (at < rtf.size() && IsAsciiLetter(rtf[at])) {
        ++at;
    }
    token.name = rtf.substr(nameStart, at - nameStart);
    bool negative = false;
    // A minus belongs to the word only with a digit behind it: "\li-360" has the parameter -360,
    // while in "\b-x" the minus starts the text.
    if (at + 1 < rtf.size() && rtf[at] == '-' && IsAsciiDigit(rtf[at + 1])) {
        negative = true;
        ++at;
    }
    if (at < rtf.size() && IsAsciiDigit(rtf[at])) {
        token.hasParameter = true;
        long long value = 0;
        while (at < rtf.size() && IsAsciiDigit(rtf[at])) {
            // Clamp rather than overflow: hostile files may carry absurdly long numbers.
            value = std::min<long long>(value * 10 + (rtf[at] - '0'), INT_MAX);
            ++at;
        }
        // The sign is applied after the clamp, so the lowest value is -INT_MAX, which fits an int.
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // One blank ends the word and is part of the token; a second one is document text.
    if (at < rtf.size() && rtf[at] == ' ') {
        ++at;
    }
    token.raw = rtf.substr(start, at - start);
    return token;
}

// Names are compared whole and with case, so "headerl" needs an entry beside "header". The length
// in the type must grow with the list. Field instructions are listed but field results are not, so
// the text a field shows is kept.
constexpr std::array<std::string_view, 34> kSkippedDestinations = {
    "fonttbl",           "colortbl", "stylesheet", "info",      "pict",       "object",
    "fldinst",           "header",   "headerl",    "headerr",   "headerf",    "footer",
    "footerl",           "footerr",  "footerf",    "footnote",  "annotation", "listtable",
    "listoverridetable", "revtbl",   "rsidtbl",    "generator", "filetbl",    "latentstyles",
    "themedata",         "xmlnstbl", "datastore",  "mmathPr",   "pgdsctbl",   "colorschememapping",
    "nonshppict",        "shppict",  "template",   "bkmkstart"};

/// Byte values of the special-character words in Windows-1252.
int SpecialCharacter(std::string_view word) {
    // Wide blanks become plain ones. Other words give -1, which is no byte value, so the caller
    // can tell them apart.
    static const std::array<std::pair<std::string_view, int>, 9> kSpecials = {{
        {"emdash", 0x97},
        {"endash", 0x96},
        {"bullet", 0x95},
        {"lquote", 0x91},
        {"rquote", 0x92},
        {"ldblquote", 0x93},
        {"rdblquote", 0x94},
        {"emspace", ' '},
        {"enspace", ' '},
    }};
    for (const auto& [name, value] : kSpecials) {
        if (name == word) {
            return value;
        }
    }
    return -1;
}

// Only the token right after the opening brace decides; a listed word further into a group hides
// nothing.
bool IsSkippedStart(const RtfToken& first) {
    if (first.kind == RtfTokenKind::ControlSymbol && first.name == "*") {
        return true;
    }
    return first.kind == RtfTokenKind::ControlWord &&
           std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), first.name) !=
               kSkippedDestinations.end();
}

/// Walks the text of a token stream, skipping destinations and the fallback characters after
/// \uN, and reports characters and structure to the sink.
template <typename Stream, typename Sink>
void WalkText(Stream& stream, Sink& sink) {
    // Per group: how many fallback characters follow a \uN.
    std::vector<int> unicodeSkip{1};
    int pendingSkip = 0;
    auto emit = [&](int byte) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        sink.Char(static_cast<char>(byte));
    };
    RtfToken token{};
    while (stream.Next(token)) {
        switch (token.kind) {
            case RtfTokenKind::GroupStart:
                // The skip consumes the closing brace too, so nothing may be pushed for this
                // group: its GroupEnd will not come by to pop it.
                if (const RtfToken* next = stream.Peek(); next && IsSkippedStart(*next)) {
                    stream.SkipRestOfGroup();
                    break;
                }
                unicodeSkip.push_back(unicodeSkip.back());
                // A brace ends a run of fallback characters, so a run that is too short cannot
                // swallow text beyond the group.
                pendingSkip = 0;
                break;
            case RtfTokenKind::GroupEnd:
                // The first entry stays, since a token range may begin inside a group and hold
                // more ends than starts; back() needs an entry.
                if (unicodeSkip.size() > 1) {
                    unicodeSkip.pop_back();
                }
                pendingSkip = 0;
                break;
            case RtfTokenKind::Text:
                for (char c : token.raw) {
                    // Line ends in the source only lay out the RTF. They are neither text nor
                    // counted as fallback characters.
                    if (c != '\r' && c != '\n') {
                        emit(static_cast<unsigned char>(c));
                    }
                }
                break;
            case RtfTokenKind::Binary:
                // A whole binary run counts as one fallback character, whatever its length.
                pendingSkip = std::max(0, pendingSkip - 1);
                break;
            case RtfTokenKind::ControlSymbol:
                if (token.name == "'") {
                    // A malformed \'hh carries -1 and gives no character.
                    if (token.parameter >= 0) {
                        emit(token.parameter);
                    }
                } else if (token.name == "\\" || token.name == "{" || token.name == "}") {
                    emit(token.name[0]);
                } else if (token.name == "~") {
                    emit(0xA0);
                } else if (token.name == "_") {
                    emit('-');
                } else if (token.name == "\r" || token.name == "\n") {
                    // A backslash before a line end means \par. With "\r\n" the symbol takes the
                    // '\r' and the '\n' is dropped as text, so one paragraph results.
                    sink.Paragraph();
                }
                break;
            case RtfTokenKind::ControlWord:
                if (token.name == "par") {
                    sink.Paragraph();
                } else if (token.name == "pard") {
                    // Table membership lasts over paragraph ends until \pard resets it; \intbl has
                    // to follow to set it again.
                    sink.inTable = false;
                } else if (token.name == "intbl") {
                    sink.inTable = true;
                } else if (token.name == "cell" || token.name == "nestcell") {
                    sink.Cell();
                } else if (token.name == "row" || token.name == "nestrow") {
                    sink.Row();
                } else if (token.name == "tab") {
                    emit('\t');
                } else if (token.name == "line") {
                    emit(' ');
                } else if (token.name == "uc" && token.hasParameter) {
                    unicodeSkip.back() = std::clamp(token.parameter, 0, 16);
                } else if (token.name == "u" && token.hasParameter) {
                    // RTF writes N as a signed 16-bit number, so codes above 32767 come negative:
                    // -4 stands for 65532, which ends as '?'. 233 is kept as the byte 0xE9.
                    int code = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
                    pendingSkip = 0;
                    // Single-byte text: what Latin-1 covers is kept, the rest becomes '?'.
                    sink.Char(static_cast<char>(code >= 0 && code < 256 ? code : '?'));
                    pendingSkip = unicodeSkip.back();
                } else if (int special = SpecialCharacter(token.name); special >= 0) {
                    emit(special);
                }
                break;
        }
    }
}

// Gathers characters into text, texts into cells and cells into rows, each level emptied as it
// moves up. Cells with no row end after them never reach rows.
struct TableSink {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells;
    std::string text;
    bool inTable = false;
    bool lineBreak = false;

    void Char(char c) {
        // The blank waits for the next character, so paragraph ends at the start or end of a cell
        // add none and several in a row add one: "12\par\par Main" gives "12 Main".
        if (lineBreak && !text.empty()) {
            text += ' ';
        }
        lineBreak = false;
        text += c;
    }
    void Paragraph() {
        // The lines of one cell are joined by a blank; text outside tables is dropped.
        if (inTable) {
            lineBreak = true;
        } else {
            text.clear();
        }
    }
    void Cell() {
        cells.push_back(std::move(text));
        // A moved-from string has no guaranteed content, so it is cleared before the next cell
        // uses it.
        text.clear();
        lineBreak = false;
    }
    void Row() {
        // A row end without cells adds no empty row. Text after the last cell end is dropped
        // below.
        if (!cells.empty()) {
            rows.push_back(std::move(cells));
        }
        cells.clear();
        text.clear();
        lineBreak = false;
    }
};

/// Cuts RTF into tokens one at a time, so large documents need no token list.
class RtfScanner {
  public:
    RtfScanner(std::string_view rtf, const std::string& what) : rtf_(rtf), what_(what) {
        if (!LooksLikeRtf(rtf)) {
            throw RtfError("\"" + what + "\" is not an RTF document (" + DescribeFormat(rtf) +
                           "). It must be saved in Rich Text Format (RTF).");
        }
        // The check above guarantees a '{' here, so the first token opens the outermost group and
        // depth_ is at least 1 whenever a '}' is met.
        at_ = SkipLeadingSpace(rtf);
    }

    /// The next token; false after the outermost group has closed.
    bool Next(RtfToken& token) {
        if (pendingBinary_ > 0) {
            // These bytes go out unexamined, so braces among them don't change the depth. A length
            // beyond the end is cut to what is left, and the next call then throws for the open
            // group.
            const size_t size = std::min(pendingBinary_, rtf_.size() - at_);
            token = {RtfTokenKind::Binary, rtf_.substr(at_, size), {}, false, 0, 0};
            at_ += size;
            pendingBinary_ = 0;
            return true;
        }
        if (done_) {
            return false;
        }
        if (at_ >= rtf_.size()) {
            throw RtfError("\"" + what_ + "\" is a damaged RTF document (it ends inside a group).");
        }
        const char c = rtf_[at_];
        if (c == '{') {
            // Tested before counting, so 256 nested groups pass and the 257th is refused.
            if (depth_ >= kMaxRtfDepth) {
                throw RtfError("\"" + what_ + "\" nests its groups too deeply to be read.");
            }
            ++depth_;
            token = {RtfTokenKind::GroupStart, rtf_.substr(at_++, 1), {}, false, 0, 0};
        } else if (c == '}') {
            // The end of the document when the outermost group closes; what follows is no part.
            done_ = --depth_ == 0;
            token = {RtfTokenKind::GroupEnd, rtf_.substr(at_++, 1), {}, false, 0, 0};
        } else if (c == '\\') {
            token = ReadControl(rtf_, at_);
            // With no parameter, or one of 0 or less, no Binary token follows.
            if (token.IsWord("bin") && token.hasParameter && token.parameter > 0) {
                pendingBinary_ = static_cast<size_t>(token.parameter);
            }
        } else {
            const size_t start = at_;
            while (at_ < rtf_.size() && rtf_[at_] != '{' && rtf_[at_] != '}' && rtf_[at_] != '\\') {
                ++at_;
            }
            const std::string_view text = rtf_.substr(start, at_ - start);
            token = {RtfTokenKind::Text, text, text, false, 0, 0};
        }
        return true;
    }

  private:
    std::string_view rtf_;
    // Held by reference, as rtf_ is a view: the name and the bytes must both outlive the scanner.
    const std::string& what_;
    size_t at_ = 0;
    size_t depth_ = 0;
    size_t pendingBinary_ = 0;
    bool done_ = false;
};

/// Tokens [first, last) of a token list as a stream.
class ListStream {
  public:
    // Matches are indexes into the whole list, so a range is given by bounds and not as a copied
    // slice. A skip may land beyond last_; Next and Peek then report the end.
    ListStream(const std::vector<RtfToken>& tokens, size_t first, size_t last)
        : tokens_(tokens), at_(first), last_(last) {}

    bool Next(RtfToken& token) {
        if (at_ >= last_) {
            return false;
        }
        token = tokens_[at_++];
        return true;
    }
    const RtfToken* Peek() const { return at_ < last_ ? &tokens_[at_] : nullptr; }
    /// Skips to just after the end of the group whose start was the last token read.
    void SkipRestOfGroup() { at_ = std::max(at_, tokens_[at_ - 1].match + 1); }

  private:
    const std::vector<RtfToken>& tokens_;
    size_t at_;
    size_t last_;
};

/// A scanner as a stream, with one token of look-ahead.
class ScannerStream {
  public:
    explicit ScannerStream(RtfScanner& scanner) : scanner_(scanner) {}

    bool Next(RtfToken& token) {
        // A peeked token has already left the scanner, so it must be handed out before the scanner
        // is asked again.
        if (peeked_) {
            token = *peeked_;
            peeked_.reset();
            return true;
        }
        return scanner_.Next(token);
    }
    const RtfToken* Peek() {
        if (!peeked_) {
            RtfToken token{};
            if (!scanner_.Next(token)) {
                return nullptr;
            }
            peeked_ = token;
        }
        // The pointer holds only until the next call of Next, which empties the optional.
        return &*peeked_;
    }
    // Scanner tokens carry no matches, so braces are counted, from 1 for the start already read.
    // It reads through this class's Next because the group's first token is usually still peeked.
    void SkipRestOfGroup() {
        size_t depth = 1;
        RtfToken token{};
        while (depth > 0 && Next(token)) {
            if (token.kind == RtfTokenKind::GroupStart) {
                ++depth;
            } else if (token.kind == RtfTokenKind::GroupEnd) {
                --depth;
            }
        }
    }

  private:
    RtfScanner& scanner_;
    std::optional<RtfToken> peeked_;
};

// A row end adds nothing, since the last cell has already ended the line: cells "a" and "b" give
// "a\nb\n". inTable is here because WalkText sets it on whichever sink it drives.
struct PlainSink {
    std::string text;
    bool inTable = false;

    void Char(char c) { text += c; }
    void Paragraph() { text += '\n'; }
    void Cell() { text += '\n'; }
    void Row() {}
};

}  // namespace

bool LooksLikeRtf(std::string_view bytes) {
    // substr cuts short at the end of the bytes, so input that is too short simply compares
    // unequal.
    return bytes.substr(SkipLeadingSpace(bytes), 5) == "{\\rtf";
}

std::string DescribeFormat(std::string_view bytes) {
    if (bytes.empty()) {
        return "an empty file";
    }
    if (bytes.substr(0, 8) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") {
        return "a Word 97-2003 binary document";
    }
    if (bytes.substr(0, 4) == "PK\x03\x04") {
        return "a ZIP-based document such as DOCX or ODT";
    }
    if (bytes.substr(0, 5) == "%PDF-") {
        return "a PDF file";
    }
    // Markup may have blanks or a byte order mark before it; the signatures above must stand at
    // the very first byte.
    const size_t at = SkipLeadingSpace(bytes);
    if (bytes.substr(at, 1) == "<") {
        return "an XML or HTML file";
    }
    return "not RTF";
}

std::vector<RtfToken> TokenizeRtf(std::string_view rtf, const std::string& what) {
    // Checked before scanning, because a single brace becomes a whole RtfToken and the list can
    // far outgrow the text.
    if (rtf.size() > kMaxRtfBytes) {
        throw RtfError("\"" + what + "\" is too large to be read as an RTF document.");
    }
    RtfScanner scanner(rtf, what);
    std::vector<RtfToken> tokens;
    // Indexes of the groups still open, innermost last. "{a{b}}" gives tokens 0 to 5, with 2
    // matched to 4 and 0 to 5.
    std::vector<size_t> open;
    RtfToken token{};
    while (scanner.Next(token)) {
        if (token.kind == RtfTokenKind::GroupStart) {
            open.push_back(tokens.size());
        } else if (token.kind == RtfTokenKind::GroupEnd) {
            token.match = open.back();
            // The end token is pushed below, so the present size is the index it will get.
            tokens[open.back()].match = tokens.size();
            open.pop_back();
        }
        tokens.push_back(token);
    }
    return tokens;
}

namespace {

// Hands text to `put` as RTF writes it, a char or a std::string_view at a time.
template <typename Put>
void EscapeRtf(std::string_view text, Put&& put) {
    // RtfEscape and RtfEscapedSize both run through this function, so the size can't drift from
    // the text.
    static constexpr char kHex[] = "0123456789abcdef";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            put('\\');
            put(c);
        } else if (c == '\t') {
            // The blank ends the word; without it a following "x" would make the name "tabx".
            put(std::string_view("\\tab "));
        } else if (byte < 0x20 || byte == 0x7F) {
            // Line ends are dropped here too, so paragraphs must be split off before escaping.
            continue;
        } else if (byte > 127) {
            put('\\');
            put('\'');
            // The high four bits come first: 0xE9 is written as \'e9.
            put(kHex[byte >> 4]);
            put(kHex[byte & 15]);
        } else {
            put(c);
        }
    }
}

}  // namespace

std::string RtfEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    EscapeRtf(text, [&escaped](auto piece) { escaped += piece; });
    return escaped;
}

size_t RtfEscapedSize(std::string_view text) {
    size_t size = 0;
    EscapeRtf(text, [&size](auto piece) {
        // A char has no size(), so the branch must be chosen at compile time for both kinds of
        // piece to compile.
        if constexpr (std::is_same_v<decltype(piece), char>) {
            ++size;
        } else {
            size += piece.size();
        }
    });
    return size;
}

bool IsSkippedDestination(const std::vector<RtfToken>& tokens, size_t index) {
    if (index + 1 >= tokens.size() || tokens[index].kind != RtfTokenKind::GroupStart) {
        return false;
    }
    return IsSkippedStart(tokens[index + 1]);
}

std::vector<std::vector<std::string>> ReadRtfTableRows(const std::vector<RtfToken>& tokens) {
    TableSink sink;
    ListStream stream(tokens, 0, tokens.size());
    WalkText(stream, sink);
    // A member is not moved by a plain return, so std::move saves copying all the rows.
    return std::move(sink.rows);
}

std::vector<std::vector<std::string>> ReadRtfTableRows(std::string_view rtf,
                                                       const std::string& what) {
    RtfScanner scanner(rtf, what);
    // Only the current token and a peeked one are held, so memory grows with the rows and not with
    // the tokens.
    ScannerStream stream(scanner);
    TableSink sink;
    WalkText(stream, sink);
    return std::move(sink.rows);
}

std::string RtfPlainText(const std::vector<RtfToken>& tokens, size_t first, size_t last) {
    PlainSink sink;
    // A `last` beyond the list is cut to its size, and a `first` at or after `last` gives an empty
    // text.
    ListStream stream(tokens, first, std::min(last, tokens.size()));
    WalkText(stream, sink);
    return std::move(sink.text);
}

}  // namespace quillmark
