#pragma once

#include <QDate>
#include <QString>
#include <optional>

/// What a text of the record sheets shows, read back from its page headers: whose sheets
/// and which of their pages.
struct SheetTextSubject {
    QString callsign;  // as the header has it, empty when none was given
    int firstPage = 0;
    int lastPage = 0;
    int pageCount = 0;  // of the whole sheets

    /// "Page 2 of 3", "All 3 pages" (a one-page sheet: "Page 1 of 1"): a tab's caption.
    QString PagesText() const;
    /// "DXCC record sheets K1ABC, page 2 of 3" (all pages: without the pages).
    QString Title() const;
    /// A file name for a copy made on the date: "DXCC record sheets K1ABC 2026-12-18.txt",
    /// "... 2026-12-18 page 2 of 3.txt"; a slash of the callsign becomes a hyphen.
    QString FileName(const QDate& date) const;
};

/// Nothing when the text holds no page header of the sheets.
std::optional<SheetTextSubject> SubjectOfSheetText(const QString& text);
