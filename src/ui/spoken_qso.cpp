/*
 * Cuts a QSO line at fixed columns, counted from 1, and joins the trimmed fields with commas.
 */
#include "spoken_qso.h"

QString SpokenQso(const QString& line) {
    if (line.isEmpty()) {
        return {};
    }
    auto field = [&line](int first, int last) {
        return line.mid(first - 1, last - first + 1).trimmed();
    };
    return QString("%1, %2, %3 %4, %5")
        .arg(field(21, 35), line.mid(36).trimmed(), field(1, 4), field(6, 10), field(12, 19));
}
