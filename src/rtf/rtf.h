#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// A document that is not RTF or whose RTF cannot be read; what() is the text shown to the user.
class RtfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The largest RTF document the engine holds as a token list (templates); anything bigger is
/// refused rather than read whole.
inline constexpr size_t kMaxRtfBytes = 16u * 1024 * 1024;
/// The largest table document read as a data source; it is read without a token list.
inline constexpr size_t kMaxRtfTableBytes = 1024u * 1024 * 1024;
/// Groups nested deeper than this are refused, so hostile files cannot exhaust the stack.
inline constexpr size_t kMaxRtfDepth = 256;

enum class RtfTokenKind {
    GroupStart,     // {
    GroupEnd,       // }
    ControlWord,    // \name or \nameN, with the one blank that ends it
    ControlSymbol,  // \ and one other character; \'hh is one symbol with its byte as parameter
    Text,           // plain characters up to the next \, { or }
    Binary,         // the bytes that follow \binN
};

struct RtfToken {
    RtfTokenKind kind;
    std::string_view raw;   // the bytes as written, for copying the token unchanged
    std::string_view name;  // ControlWord: its letters; ControlSymbol: its character
    bool hasParameter = false;
    int parameter = 0;  // ControlWord: N (clamped to int); \'hh: the byte (-1 when malformed)
    size_t match = 0;   // GroupStart: index of its GroupEnd; GroupEnd: index of its GroupStart

    bool IsWord(std::string_view word) const {
        return kind == RtfTokenKind::ControlWord && name == word;
    }
};

/// Cuts RTF into tokens. The text must begin with "{\rtf" (blanks and line ends before it are
/// allowed) and its groups must balance; what follows the outermost group is ignored.
/// Throws RtfError naming `what` (the file) when the text is not RTF, is damaged or too deep.
std::vector<RtfToken> TokenizeRtf(std::string_view rtf, const std::string& what);

/// Whether the bytes begin like an RTF document.
bool LooksLikeRtf(std::string_view bytes);

/// A short description of the format the bytes appear to be in, for messages about files that
/// are not RTF ("a Word 97-2003 document", "a ZIP-based document (DOCX or ODT)", ...).
std::string DescribeFormat(std::string_view bytes);

/// Text as RTF: backslash and braces escaped, bytes above 127 as \'hh (the text is in the
/// Windows-1252 character set), tab as \tab; other control characters are dropped.
std::string RtfEscape(std::string_view text);
/// The size of RtfEscape(text), without making it.
size_t RtfEscapedSize(std::string_view text);

/// Whether a group starting at tokens[index] is a destination whose text is not document text
/// (\* groups, the font and colour tables, style sheet, info, pictures, field instructions...).
bool IsSkippedDestination(const std::vector<RtfToken>& tokens, size_t index);

/// The table rows of an RTF document, each a list of cell texts (single-byte, Windows-1252),
/// in document order. Text outside tables is left out.
std::vector<std::vector<std::string>> ReadRtfTableRows(const std::vector<RtfToken>& tokens);
/// The same, read straight from the RTF text. Throws RtfError naming `what` as TokenizeRtf does.
std::vector<std::vector<std::string>> ReadRtfTableRows(std::string_view rtf,
                                                       const std::string& what);

/// The plain text of the tokens in [first, last): text, escapes and \uN decoded, paragraph,
/// cell and row ends given as line ends, destinations left out.
std::string RtfPlainText(const std::vector<RtfToken>& tokens, size_t first, size_t last);

}  // namespace quillmark
