#pragma once

#include <QString>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/qso_groups.h"
#include "core/settings.h"
#include "sheets/sheet_rows.h"

class Desktop;
class QWidget;

/// What a record sheet command needs of the main window. The window fills it for the length
/// of one menu command; the command reads the groups and may change only the stored callsign.
struct SheetCommandContext {
    QWidget* parent = nullptr;
    std::filesystem::path programFolder;
    const quillmark::QsoGroups& groups;
    quillmark::Settings& settings;  // its callsign is the stored callsign
    Desktop& desktop;
    /// Sets the text of status panel 0.
    std::function<void(const QString&)> setStatusText;
    /// Lets the window process its pending messages once, so a new status text is painted.
    std::function<void()> processPendingEvents;
    /// Shows a text file in the program's own viewer window; it may be called after the
    /// command has ended.
    std::function<void(const QString& path)> showInViewer;

    /// Sets the status text and lets the window paint it.
    void ShowStatus(const QString& text) const {
        if (setStatusText) {
            setStatusText(text);
        }
        if (processPendingEvents) {
            processPendingEvents();
        }
    }
    /// The rows of both groups; none after the warning that there is nothing to send.
    quillmark::SheetRowList RowsToSend(std::string_view nothingToSend) const;
    /// Asks the sheet callsign, the stored one offered and the answer stored.
    std::string AskSheetCallsign() const;
    /// The standard error box of a command that stopped: a failure's text, or a system error.
    void ShowError(const QString& text) const;
    void ShowError(const std::exception& error) const;
    /// Opens a text output in the desktop's program for it; when the desktop cannot, the
    /// file is shown in the program's own viewer.
    void OpenTextFile(const std::filesystem::path& path) const;
    /// Sets the status text without a repaint.
    void SetStatus(const QString& text) const {
        if (setStatusText) {
            setStatusText(text);
        }
    }
};
