#include "ask_callsign.h"

#include <QString>
#include <optional>

#include "desktop.h"

std::string AskCallsign(QWidget* parent, Desktop& desktop, std::string& storedCallsign) {
    const QString preset = QString::fromLatin1(storedCallsign);
    // Single-byte text, as the group lines are shown.
    std::optional<QString> answer =
        desktop.AskText(parent, "Your Callsign", "Insert Your Callsign", preset);
    std::string callsign = answer ? answer->toLatin1().toStdString() : storedCallsign;
    // Only a-z are raised: other bytes of the system's character set stay as typed.
    for (char& c : callsign) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    storedCallsign = callsign;
    return callsign;
}
