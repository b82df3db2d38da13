/*
 * Reads the callsign and page range back from the page headers of a sheet text, and words them as
 * a caption, a title and a file name. SubjectOfSheetText fills the struct; the three text methods
 * only read it, and share PagesText and AllPages.
 */
#include "sheet_text_subject.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A page header's title line, then its callsign line ending in the page number.
const QString kTitleLine = "DXCC Record Sheet";

bool AllPages(const SheetTextSubject& subject) {
    return subject.firstPage == 1 && subject.lastPage == subject.pageCount;
}

}  // namespace

QString SheetTextSubject::PagesText() const {
    if (pageCount == 1 || firstPage == lastPage) {
        return QString("Page %1 of %2").arg(firstPage).arg(pageCount);
    }
    if (AllPages(*this)) {
        return QString("All %1 pages").arg(pageCount);
    }
    return QString("Pages %1 to %2 of %3").arg(firstPage).arg(lastPage).arg(pageCount);
}

QString SheetTextSubject::Title() const {
    const QString sheets =
        callsign.isEmpty() ? "DXCC record sheets" : "DXCC record sheets " + callsign;
    return AllPages(*this) ? sheets : sheets + ", " + PagesText().toLower();
}

QString SheetTextSubject::FileName(const QDate& date) const {
    QString name = "DXCC record sheets";
    if (!callsign.isEmpty()) {
        name += " " + QString(callsign).replace('/', '-');
    }
    name += " " + date.toString(Qt::ISODate);
    if (!AllPages(*this)) {
        name += " " + PagesText().toLower();
    }
    return name + ".txt";
}

std::optional<SheetTextSubject> SubjectOfSheetText(const QString& text) {
    // A line "K1ABC   Page 2 of 3" gives K1ABC, 2 and 3; the callsign part may match nothing, so a
    // header without one still counts.
    static const QRegularExpression callsignLine(R"(^\s*(\S*)\s+Page (\d+) of (\d+)\s*$)");
    std::optional<SheetTextSubject> subject;
    const QStringList lines = text.split('\n');
    // Stops one line early because each title is read together with the line after it.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].trimmed() != kTitleLine) {
            continue;
        }
        const QRegularExpressionMatch match = callsignLine.match(lines[i + 1]);
        if (!match.hasMatch()) {
            continue;
        }
        const int page = match.captured(2).toInt();
        if (!subject) {
            // The first header fixes the callsign, first page and page count; later ones move only
            // lastPage. Headers for pages 2, 3 and 4 of 9 give 2 to 4 of 9.
            subject = SheetTextSubject{match.captured(1), page, page, match.captured(3).toInt()};
        }
        subject->lastPage = page;
    }
    return subject;
}
