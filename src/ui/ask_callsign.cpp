#include "ask_callsign.h"

#include <QString>
#include <optional>

#include "desktop.h"
#include "sheets/sheet_rows.h"

std::string AskCallsign(QWidget* parent, Desktop& desktop, std::string& storedCallsign) {
    // Single-byte text, as the group lines are shown.
    const QString preset = QString::fromLatin1(storedCallsign);
    std::optional<QString> answer =
        desktop.AskText(parent, "Your Callsign", "Insert Your Callsign", preset);
    std::string callsign =
        quillmark::SheetCallsignOf(answer ? answer->toLatin1().toStdString() : storedCallsign);
    storedCallsign = callsign;
    return callsign;
}
