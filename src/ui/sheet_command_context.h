#pragma once

#include <QString>
#include <filesystem>
#include <functional>

#include "core/qso_groups.h"
#include "core/settings.h"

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

    /// Sets the status text and lets the window paint it.
    void ShowStatus(const QString& text) const {
        if (setStatusText) {
            setStatusText(text);
        }
        if (processPendingEvents) {
            processPendingEvents();
        }
    }
    /// Sets the status text without a repaint.
    void SetStatus(const QString& text) const {
        if (setStatusText) {
            setStatusText(text);
        }
    }
};
