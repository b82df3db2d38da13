#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/print_geometry.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

/// The page a PDF is drawn on: A4 portrait at a resolution in dots per inch, with an equal
/// margin on every side. The defaults give a printable width of 2398 dots, so the sheet is
/// drawn at scale 100 (design units are dots) and its table ends 41 + 3132 dots down, well
/// inside the 3508 dots of the page.
struct PdfPage {
    int dotsPerInch = 300;
    int marginDots = 41;

    /// The page's width and height in dots (A4: 210 x 297 mm).
    int WidthDots() const;
    int HeightDots() const;
    /// The width inside the margins, in dots: what a printer calls the printable width.
    int PrintableWidth() const;
};

/// Writes the pages as a PDF document, one PDF page per list of steps. Device pixels are
/// dots inside the margins; the fonts are the standard Courier and Courier-Bold, which have
/// the same character width as Courier New. A text is placed by its top-left corner as a
/// printer places it, and single-byte text is written in the Windows Latin-1 encoding.
std::string RenderPdf(const std::vector<DrawSteps>& pages, const PdfPage& page = {},
                      std::string_view title = {});

/// The same for pages made one at a time by pageSteps(k), k = 1 to pageCount, so a long
/// sheet never holds the steps of all its pages at once.
std::string RenderPdf(size_t pageCount, const std::function<DrawSteps(size_t page)>& pageSteps,
                      const PdfPage& page = {}, std::string_view title = {});

/// The record sheet of these rows as a PDF: the printed pages drawn on the PDF page.
std::string RenderSheetPdf(const SheetRowList& rows, std::string_view callsign,
                           const PdfPage& page = {});

/// Writes the PDF of the sheet to a file, atomically. Throws FileError.
void WriteSheetPdf(const std::filesystem::path& target, const SheetRowList& rows,
                   std::string_view callsign, const PdfPage& page = {});

}  // namespace quillmark
