#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "desktop.h"

/// A desktop for window tests: every box is answered from a script instead of being shown,
/// and everything the window asked for is recorded.
class ScriptedDesktop : public Desktop {
  public:
    struct Message {
        QString caption;
        QString text;
        MessageIcon icon;
        QStringList listing = {};  // of a question
        QString spokenCaption = {};
    };

    // Answers, taken first-in first-out; a question with no scripted answer fails the test.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> textAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> saveFileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<bool> printerAnswers;
    /// The opener reports, from the event loop, that it could not open the files.
    bool openerFails = false;
    /// The openers keep running (their reports wait) until SettleOpeners().
    bool openersHang = false;
    /// No clipboard manager keeps what the program put on the clipboard.
    bool clipboardLostAtExit = false;
    /// What a modal box does to the windows while it is up (takes the activation, say).
    std::function<void()> whileShowing;
    /// What the printer dialog sets on the printer before an OK (a PDF file, say).
    std::function<void(QPrinter&)> printerSetup;

    // What the window did.
    std::vector<Message> messages;       // ShowMessage and Ask alike, in order
    std::vector<QString> textPrompts;    // the presets offered by AskText
    std::vector<QString> savePresets;    // the file names offered by AskSaveFileName
    std::vector<int> printerPageCounts;  // the pages the printer dialog offered
    QStringList opened;
    QStringList clipboard;

    void ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                     MessageIcon icon) override;
    bool Ask(QWidget* parent, const Question& question) override;
    std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& preset) override;
    std::optional<QString> AskOpenFileName(QWidget* parent, const QString& caption,
                                           const QString& folder, const QString& filter) override;
    std::optional<QString> AskSaveFileName(QWidget* parent, const QString& caption,
                                           const QString& preset, const QString& filter) override;
    std::optional<QColor> AskColour(QWidget* parent, const QColor& preset) override;
    bool SetupPrinter(QWidget* parent, QPrinter& printer, int pageCount) override;
    void SetClipboardText(const QString& text) override { clipboard.push_back(text); }
    bool ClipboardLostAtExit() override { return clipboardLostAtExit; }
    void OpenWithDesktop(QWidget* parent, const QString& path,
                         std::function<void(bool opened)> settled) override;
    /// Lets the hanging openers end: their reports arrive from the event loop.
    void SettleOpeners();
    /// Answers the next printer dialog with OK, the print going to a PDF file.
    void PrintToPdf(const QString& path);

  private:
    struct RunningOpener {
        QPointer<QObject> receiver;
        std::function<void(bool)> settled;
    };
    std::vector<RunningOpener> running_;
    void Report(RunningOpener opener);
};
