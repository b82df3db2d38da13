#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// A span of a document's text, as a word processor's Range: [start, end).
struct TextSpan {
    size_t start = 0;
    size_t end = 0;
};

/// A document built by inserting text, as a word processor holds it: one character stream in
/// which CR ends a paragraph. Table rows are paragraphs whose cells each end with BEL (7), the
/// word processor's end-of-cell mark. The stream always ends with the final paragraph mark.
class BuiltDocument {
  public:
    static constexpr char kParagraphMark = '\r';
    static constexpr char kCellMark = '\a';

    BuiltDocument() : text_(1, kParagraphMark) {}

    const std::string& Text() const { return text_; }

    /// Inserts text at the span's end and grows the span over it. Line ends in the text (CR,
    /// LF or CR LF) become paragraph marks; other control characters but tab are dropped.
    /// Insertion never passes the final paragraph mark.
    void InsertAfter(TextSpan& span, std::string_view text);
    /// Inserts a paragraph mark at the span's end and grows the span over it.
    void InsertParagraphAfter(TextSpan& span);
    /// Turns the paragraphs the span touches into a table: one row per paragraph, one cell per
    /// separator-delimited field, short rows filled with empty cells. The span becomes the
    /// table. Throws std::invalid_argument when the span already holds a table or the separator
    /// is empty.
    void ConvertToTable(TextSpan& span, std::string_view separator);

    /// The document as RTF. `gridLines` draws the borders of every table cell.
    std::string ToRtf(bool gridLines) const;

  private:
    /// Keeps the span inside the text, before the final paragraph mark where it must.
    void Clamp(TextSpan& span) const;

    std::string text_;
};

/// The text width of the pages the engine writes (A4 with 2 cm margins), in twips.
inline constexpr int kRtfTextWidthTwips = 9638;

/// The RTF that opens every document the engine writes: character set, fonts, A4 page.
std::string RtfDocumentStart();

}  // namespace quillmark
