#pragma once

#include <QString>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/job.h"
#include "sheets/sheet_rows.h"

class AwardFilesDocument;
class Desktop;
class GroupDocument;
class QWidget;

/// What every command module of the window works through: the job, the desktop's boxes and
/// programs, the two documents every change goes through (the groups; the granted credits and
/// applications), the window as the parent of their boxes, and its status line. The window
/// makes one for each command; everything it names outlives the command and its side windows.
struct UiServices {
    quillmark::Job& job;
    Desktop& desktop;
    GroupDocument& document;
    AwardFilesDocument& awardFiles;
    QWidget* parent = nullptr;
    /// Sets panel 0 of the status bar; "" empties it.
    std::function<void(const QString& text)> setStatusText;
    /// Lets the window process its pending messages once, so a new status text is painted.
    std::function<void()> processPendingEvents;
    /// Shows a text file in the program's own viewer window; it may be called after the
    /// command has ended.
    std::function<void(const QString& path)> showInViewer;
    /// Selects a QSO in the main window's list of its group; called while side windows are open.
    std::function<void(quillmark::GroupKind kind, int row)> selectQso;

    /// Sets the status text without a repaint.
    void SetStatus(const QString& text) const;
    /// Sets the status text and lets the window paint it.
    void ShowStatus(const QString& text) const;
    /// The standard error box of a command that stopped: a failure's text, or a system error.
    void ShowError(const QString& text) const;
    void ShowError(const std::exception& error) const;

    /// The rows of both groups; none after the warning that there is nothing to send.
    quillmark::SheetRowList RowsToSend(std::string_view nothingToSend) const;
    /// Asks the sheet callsign, the stored one offered and the answer stored.
    std::string AskSheetCallsign() const;
    /// Opens a text output in the desktop's program for it; when the desktop cannot, the
    /// file is shown in the program's own viewer.
    void OpenTextFile(const std::filesystem::path& path) const;

    /// The award files through the job: damaged lines are named in one warning box; a file that
    /// cannot be read is shown in the error box and gives nothing.
    std::optional<quillmark::GrantedCredits> LoadGrantedCredits() const;
    std::optional<std::vector<quillmark::Application>> LoadApplications() const;
    std::optional<quillmark::ApplicationStates> LoadApplicationStates() const;
    std::optional<quillmark::PendingSlots> LoadPendingSlots(
        const quillmark::GrantedCredits& granted) const;
};
