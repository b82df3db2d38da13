#pragma once

#include <QString>

/// A QSO line as a screen reader should say it: call, country, band and mode, date. The
/// columns of blanks between them would be read out or run together.
QString SpokenQso(const QString& line);
