/*
 * Turns lists of draw steps into a complete PDF held in one string. For each page a ContentStream
 * translates the steps from device dots to PDF operators in points, and a PdfBuilder stores the
 * result as numbered objects while noting their byte offsets for the closing cross-reference
 * table. The catalog and the page tree get their numbers first but are written last, because pages
 * must name their parent before the list of pages is known. The sheet functions choose the print
 * scale, feed in the record sheet page by page, and can save the finished bytes to a file.
 */
#include "sheets/pdf_writer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "storage/atomic_file.h"

namespace quillmark {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kA4WidthInches = 210.0 / 25.4;
constexpr double kA4HeightInches = 297.0 / 25.4;
// Courier New (and the metric-compatible Liberation Mono) puts its baseline this far below
// the top of a text line, in em; a printer places a text by that top, PDF by the baseline.
constexpr double kCourierNewAscent = 1705.0 / 2048.0;

// Numbers in PDF operators: fixed point with three decimals, whatever the process locale.
std::string Number(double value) {
    char buffer[64];
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0.0) {
        rounded = 0.0;  // no "-0"
    }
    // The fixed format always writes a decimal point, so the trimming below cannot eat the zeros
    // of a whole number: 100.000 becomes "100", 0.240 becomes "0.24" and 0.000 becomes "0".
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    // Trailing zeros carry nothing; dropping them keeps the content streams small.
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// A PDF literal string: the bytes themselves, with the delimiters escaped and everything
// outside printable ASCII as an octal escape, so no byte can end the string or the stream.
std::string LiteralString(std::string_view text) {
    static constexpr char kOctal[] = "01234567";
    std::string literal = "(";
    for (char c : text) {
        // A plain char may be signed; as an unsigned byte, values from 128 up compare and shift
        // correctly.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            literal += c;
        } else {
            // Writing exactly three octal digits keeps a digit that follows in the text from
            // joining the escape. Byte 0xE9 becomes \351.
            literal += '\\';
            literal += kOctal[(byte >> 6) & 7];
            literal += kOctal[(byte >> 3) & 7];
            literal += kOctal[byte & 7];
        }
    }
    literal += ')';
    return literal;
}

// Holds the operators of one page. The current font is state kept here and not in the PDF, so a
// text depends on the last SetFont step played before it on the same page.
class ContentStream {
  public:
    // Needs a resolution above zero, which RenderPdf checks first. At 300 dots per inch a dot is
    // 72 / 300 = 0.24 points, which is also the line width.
    explicit ContentStream(const PdfPage& page)
        : pointsPerDot_(kPointsPerInch / page.dotsPerInch),
          margin_(page.marginDots),
          pageHeightPoints_(kA4HeightInches * kPointsPerInch) {
        // Lines one device pixel wide with plain ends, as the printer's standard pen draws.
        text_ += Number(pointsPerDot_) + " w 0 J 0 G 0 g\n";
    }

    void Play(const DrawStep& step) {
        switch (step.kind) {
            // Writes nothing by itself: each text names its own font, since the choice is only
            // remembered here.
            case DrawStep::Kind::SetFont:
                font_ = step.font;
                break;
            case DrawStep::Kind::Text: {
                const double size = font_.points;
                // Example at 300 dpi, margin 41, y 150 and 14 points: the top lies at 841.890 -
                // 191 * 0.24 = 796.050, and the baseline 11.655 lower, at 784.394.
                const double baseline = Y(step.y) - kCourierNewAscent * size;
                // Each text opens its own BT block, where positions start again from the origin,
                // so Td takes absolute page coordinates.
                text_ += "BT /" + std::string(font_.bold ? "F2" : "F1") + " " + Number(size) +
                         " Tf " + Number(X(step.x)) + " " + Number(baseline) + " Td " +
                         LiteralString(step.text) + " Tj ET\n";
                break;
            }
            case DrawStep::Kind::Line:
                text_ += Number(X(step.x)) + " " + Number(Y(step.y)) + " m " + Number(X(step.x2)) +
                         " " + Number(Y(step.y2)) + " l S\n";
                break;
        }
    }

    const std::string& Text() const { return text_; }

  private:
    double X(int dots) const { return (margin_ + static_cast<double>(dots)) * pointsPerDot_; }
    // PDF counts up from the bottom of the page; the device counts down from the top.
    double Y(int dots) const {
        return pageHeightPoints_ - (margin_ + static_cast<double>(dots)) * pointsPerDot_;
    }

    double pointsPerDot_;
    double margin_;
    double pageHeightPoints_;
    // Until a step sets one, text is drawn in the regular face at 10 points.
    PrintFont font_{0, {}, 10, false};
    std::string text_;
};

// Collects the file's objects. Object n has its offset in offsets_[n - 1], because number 0
// belongs to the free list. A reserved number must be written before Finish, or its table entry
// would not point to an object.
class PdfBuilder {
  public:
    // The bytes above 127 in the second line tell transfer programs that the file is binary.
    PdfBuilder() { bytes_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    /// Reserves an object number to be written later.
    int Reserve() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size());
    }
    void Write(int number, std::string_view body) {
        // Must be taken before anything is appended, as it is the position of the object's first
        // byte.
        offsets_[static_cast<size_t>(number - 1)] = bytes_.size();
        bytes_ += std::to_string(number) + " 0 obj\n";
        bytes_ += body;
        bytes_ += "\nendobj\n";
    }
    int Add(std::string_view body) {
        const int number = Reserve();
        Write(number, body);
        return number;
    }

    // Ends the file and moves the bytes out, so the builder must not be used afterwards.
    std::string Finish(int catalog, int info) {
        const size_t xref = bytes_.size();
        bytes_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n";
        bytes_ += "0000000000 65535 f \n";
        for (size_t offset : offsets_) {
            std::string digits = std::to_string(offset);
            // PDF readers expect entries of exactly 20 bytes: ten digits, a blank, five digits, a
            // blank, a letter and a two-byte line end. Offset 1234 is written as 0000001234.
            bytes_ += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
        }
        // Size is one more than the highest object number, since it counts object 0.
        bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) + " /Root " +
                  Ref(catalog) + " /Info " + Ref(info) + " >>\n";
        bytes_ += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return std::move(bytes_);
    }

    static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

  private:
    std::string bytes_;
    std::vector<size_t> offsets_;
};

}  // namespace

int PdfPage::WidthDots() const {
    // The fraction is dropped: at 300 dpi, 2480.3 gives 2480 dots, and two margins of 41 leave a
    // printable width of 2398.
    return static_cast<int>(kA4WidthInches * dotsPerInch);
}

int PdfPage::HeightDots() const {
    return static_cast<int>(kA4HeightInches * dotsPerInch);
}

int PdfPage::PrintableWidth() const {
    return WidthDots() - 2 * marginDots;
}

std::string RenderPdf(const std::vector<DrawSteps>& pages, const PdfPage& page,
                      std::string_view title) {
    // Page numbers passed to the callback start at 1, the vector's indexes at 0.
    return RenderPdf(
        pages.size(), [&pages](size_t k) { return pages[k - 1]; }, page, title);
}

std::string RenderPdf(size_t pageCount, const std::function<DrawSteps(size_t page)>& pageSteps,
                      const PdfPage& page, std::string_view title) {
    if (page.dotsPerInch < 1 || page.marginDots < 0 || page.PrintableWidth() < 1) {
        throw std::invalid_argument("the PDF page leaves no room to draw");
    }
    PdfBuilder pdf;
    // These become objects 1 and 2 and the fonts 3 and 4. After that each page takes two numbers,
    // its stream and then its page object.
    const int catalog = pdf.Reserve();
    const int pageTree = pdf.Reserve();
    const int regular =
        pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    const int bold = pdf.Add(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold /Encoding /WinAnsiEncoding >>");
    const std::string mediaBox = "[0 0 " + Number(kA4WidthInches * kPointsPerInch) + " " +
                                 Number(kA4HeightInches * kPointsPerInch) + "]";
    const std::string resources =
        "<< /Font << /F1 " + PdfBuilder::Ref(regular) + " /F2 " + PdfBuilder::Ref(bold) + " >> >>";

    std::string kids;
    for (size_t k = 1; k <= pageCount; ++k) {
        ContentStream content(page);
        // The steps live only for this loop, so one page's list is freed before the next is made.
        for (const DrawStep& step : pageSteps(k)) {
            content.Play(step);
        }
        // Length must equal the bytes between "stream\n" and "endstream". Each operator line ends
        // with a line feed, so the content closes its own last line and that byte is counted.
        const int stream = pdf.Add("<< /Length " + std::to_string(content.Text().size()) +
                                   " >>\nstream\n" + content.Text() + "endstream");
        const int pageObject = pdf.Add("<< /Type /Page /Parent " + PdfBuilder::Ref(pageTree) +
                                       " /MediaBox " + mediaBox + " /Resources " + resources +
                                       " /Contents " + PdfBuilder::Ref(stream) + " >>");
        kids += (kids.empty() ? "" : " ") + PdfBuilder::Ref(pageObject);
    }
    // Only now are the page numbers known, so the reserved object can be filled in.
    pdf.Write(pageTree,
              "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount) + " >>");
    pdf.Write(catalog, "<< /Type /Catalog /Pages " + PdfBuilder::Ref(pageTree) + " >>");
    const int info = pdf.Add("<< /Title " + LiteralString(title) + " /Producer (Quillmark) >>");
    return pdf.Finish(catalog, info);
}

std::string RenderSheetPdf(const SheetRowList& rows, std::string_view callsign,
                           const PdfPage& page) {
    // PrintScale throws std::out_of_range for an unusable width, before RenderPdf makes its own
    // check of the page.
    const int scale = PrintScale(page.PrintableWidth());
    return RenderPdf(
        PageCount(rows.size()),
        [&](size_t k) { return PrintedSheetPage(scale, rows, callsign, k); }, page,
        "DXCC Record Sheet");
}

void WriteSheetPdf(const std::filesystem::path& target, const SheetRowList& rows,
                   std::string_view callsign, const PdfPage& page) {
    // The whole PDF is rendered before the writer is created, so an error while drawing leaves the
    // target alone.
    const std::string bytes = RenderSheetPdf(rows, callsign, page);
    AtomicTextWriter writer(target);
    writer.Write(bytes);
    writer.Commit();
}

}  // namespace quillmark
