/*
 * Keeps a document as one string in which marks end paragraphs and cells, and writes it out as
 * RTF. Edits work on spans of positions in that string: inserting widens the given span, and
 * converting to a table replaces whole paragraphs with rows of marked cells. Writing splits the
 * string at the same marks and joins neighbouring rows into one table. An edit updates only the
 * span passed to it, so other positions behind the change go stale.
 */
#include "rtf/rtf_document.h"

#include <algorithm>
#include <stdexcept>

#include "rtf/rtf.h"

namespace quillmark {

namespace {

// A mark ends a part and does not separate two: with '|', "a|b|" gives two parts, while "a||b"
// keeps the empty one. The parts are views into text.
std::vector<std::string_view> SplitAt(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == mark) {
            parts.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    if (start < text.size()) {
        parts.push_back(text.substr(start));
    }
    return parts;
}

bool IsTableRow(std::string_view paragraph) {
    return paragraph.find(BuiltDocument::kCellMark) != std::string_view::npos;
}

void WriteTable(std::string& rtf, const std::vector<std::string_view>& rows, bool gridLines) {
    // Starts at 1 so the width division below never divides by zero.
    size_t columns = 1;
    for (std::string_view row : rows) {
        columns = std::max(columns, SplitAt(row, BuiltDocument::kCellMark).size());
    }
    std::string definition = "\\trowd\\trgaph57\\trleft0";
    const int width = std::max(1, kRtfTextWidthTwips / static_cast<int>(columns));
    for (size_t column = 1; column <= columns; ++column) {
        if (gridLines) {
            definition +=
                "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        }
        // \cellx takes the cell's right edge, not its width: three columns of 3000 give 3000, 6000
        // and 9000.
        definition += "\\cellx" + std::to_string(width * static_cast<int>(column));
    }
    for (std::string_view row : rows) {
        rtf += definition;
        rtf += '\n';
        std::vector<std::string_view> cells = SplitAt(row, BuiltDocument::kCellMark);
        // Short rows get empty cells, since each \cellx in the definition needs its \cell.
        cells.resize(columns);
        for (std::string_view cell : cells) {
            rtf += "\\pard\\plain\\intbl\\f0\\fs18 ";
            rtf += RtfEscape(cell);
            rtf += "\\cell\n";
        }
        rtf += "\\row\n";
    }
}

}  // namespace

std::string RtfDocumentStart() {
    // The outermost group is left open; whoever adds the body must also write the closing brace,
    // as ToRtf does.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\n"
           "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";
}

void BuiltDocument::Clamp(TextSpan& span) const {
    // Needs at least one character in text_, or the subtraction wraps. Ending spans here keeps
    // inserted text ahead of the final mark.
    const size_t last = text_.size() - 1;  // the final paragraph mark
    span.end = std::min(span.end, last);
    span.start = std::min(span.start, span.end);
}

void BuiltDocument::InsertAfter(TextSpan& span, std::string_view text) {
    Clamp(span);
    std::string clean;
    clean.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            // "\r\n" makes one paragraph mark, a lone '\r' or '\n' one each.
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
            clean += kParagraphMark;
        } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            clean += c;
        }
    }
    text_.insert(span.end, clean);
    // The span now covers the new text, so a further insertion with it lands behind this one.
    span.end += clean.size();
}

void BuiltDocument::InsertParagraphAfter(TextSpan& span) {
    InsertAfter(span, "\r");
}

void BuiltDocument::ConvertToTable(TextSpan& span, std::string_view separator) {
    if (separator.empty()) {
        throw std::invalid_argument("The table separator is empty.");
    }
    // Clamp is not used, because a table may take in the final paragraph mark as well.
    span.end = std::min(span.end, text_.size());
    span.start = std::min(span.start, span.end);
    // A table takes whole paragraphs: widen the span to the paragraphs it touches.
    size_t start = span.start;
    while (start > 0 && text_[start - 1] != kParagraphMark) {
        --start;
    }
    size_t end = span.end;
    // An end right behind a mark is already a boundary, and searching on would pull in the next
    // paragraph. An empty span still takes the paragraph it stands in.
    if (end == start || text_[end - 1] != kParagraphMark) {
        end = text_.find(kParagraphMark, end);
        end = end == std::string::npos ? text_.size() : end + 1;
    }
    const std::string_view region = std::string_view(text_).substr(start, end - start);
    // Old cell marks would mix with the new ones. The throw comes before text_ is changed.
    if (region.find(kCellMark) != std::string_view::npos) {
        throw std::invalid_argument("The range already holds a table.");
    }
    std::vector<std::vector<std::string>> rows;
    size_t columns = 0;
    for (std::string_view paragraph : SplitAt(region, kParagraphMark)) {
        std::vector<std::string> cells;
        size_t from = 0;
        while (true) {
            // Empty pieces are kept: with ";" as separator, "a;;b" gives three cells and "a;"
            // gives two.
            const size_t at = paragraph.find(separator, from);
            if (at == std::string_view::npos) {
                cells.emplace_back(paragraph.substr(from));
                break;
            }
            cells.emplace_back(paragraph.substr(from, at - from));
            from = at + separator.size();
        }
        columns = std::max(columns, cells.size());
        rows.push_back(std::move(cells));
    }
    std::string table;
    for (auto& cells : rows) {
        cells.resize(columns);
        for (const std::string& cell : cells) {
            table += cell;
            table += kCellMark;
        }
        table += kParagraphMark;
    }
    // region views text_ and is invalid after this; the cells were copied into strings beforehand.
    text_.replace(start, end - start, table);
    span = {start, start + table.size()};
    // A document never ends inside a table: a paragraph follows it.
    if (span.end == text_.size()) {
        text_ += kParagraphMark;
    }
}

std::string BuiltDocument::ToRtf(bool gridLines) const {
    std::string rtf = RtfDocumentStart();
    rtf += "\\sectd\n";
    const std::vector<std::string_view> paragraphs = SplitAt(text_, kParagraphMark);
    for (size_t index = 0; index < paragraphs.size();) {
        if (IsTableRow(paragraphs[index])) {
            std::vector<std::string_view> rows;
            while (index < paragraphs.size() && IsTableRow(paragraphs[index])) {
                // Advances the outer index as well, so the loop goes on behind the table.
                rows.push_back(paragraphs[index++]);
            }
            WriteTable(rtf, rows, gridLines);
            continue;
        }
        rtf += "\\pard\\plain\\f0\\fs20 ";
        rtf += RtfEscape(paragraphs[index]);
        // The final paragraph mark is implied by the end of the document.
        rtf += index + 1 < paragraphs.size() ? "\\par\n" : "\n";
        ++index;
    }
    // Closes the group that RtfDocumentStart opened.
    rtf += "}\n";
    return rtf;
}

}  // namespace quillmark
