#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class QWidget;
class QPrinter;

/// The icon a message box shows.
enum class MessageIcon { None, Information, Warning, Error };

/// A Yes/No question, with what some questions need besides their text.
struct Question {
    QString caption = {};
    QString text = {};
    MessageIcon icon = MessageIcon::Warning;
    /// Lines shown whole under the text, every one, in a fixed-pitch list that scrolls.
    QStringList listing = {};
    /// What a screen reader calls the listing.
    QString listingName = {};
    /// What a screen reader calls the box where its caption stays empty on the screen.
    QString spokenCaption = {};
};

/// Everything the windows ask of the desktop that a test cannot click: modal boxes, file,
/// colour and printer dialogs, the clipboard and opening files in other programs. The windows
/// reach the desktop only through this, so tests can script the answers and record the calls.
class Desktop {
  public:
    virtual ~Desktop() = default;

    /// A modal box with one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                             MessageIcon icon) = 0;
    /// A modal Yes/No question; true for Yes. No is the default button: each question the
    /// program asks guards a step that cannot be taken back.
    virtual bool Ask(QWidget* parent, const Question& question) = 0;
    /// Ask with the text alone.
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
        return Ask(parent, {.caption = caption, .text = text, .icon = icon});
    }
    /// The one-line input box; nothing when the user cancels.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& preset) = 0;
    /// The file-open dialog; nothing when the user cancels.
    virtual std::optional<QString> AskOpenFileName(QWidget* parent, const QString& caption,
                                                   const QString& folder,
                                                   const QString& filter) = 0;
    /// The file-save dialog, preset to a file name (it asks before replacing a file); nothing
    /// when the user cancels.
    virtual std::optional<QString> AskSaveFileName(QWidget* parent, const QString& caption,
                                                   const QString& preset,
                                                   const QString& filter) = 0;
    /// The colour dialog preset to a colour; nothing when the user cancels.
    virtual std::optional<QColor> AskColour(QWidget* parent, const QColor& preset) = 0;
    /// The printer setup dialog for the printer; false when the user cancels. With a page
    /// count above 0 the user may choose a range of the pages 1 to pageCount.
    virtual bool SetupPrinter(QWidget* parent, QPrinter& printer, int pageCount) = 0;

    virtual void SetClipboardText(const QString& text) = 0;
    /// Whether the text this program last put on the clipboard is gone once the program
    /// ends: the clipboard still holds it and no clipboard manager will take it over.
    virtual bool ClipboardLostAtExit() = 0;
    /// Opens a file in the program the desktop has for it, without waiting. Once the outcome is
    /// known, `settled` is called once from the event loop: false when the desktop could not
    /// open it (no program for the file type, or the program did not run), true when it did;
    /// never once the parent window is gone (without a parent, while the application runs).
    virtual void OpenWithDesktop(QWidget* parent, const QString& path,
                                 std::function<void(bool opened)> settled) = 0;
};

/// The real desktop: Qt's dialogs, the system clipboard, xdg-open.
class QtDesktop : public Desktop {
  public:
    /// An opener that ends with an error later than `shownAfter` ran its program in the
    /// foreground, and the program had shown the file: that error is not a failure to open,
    /// and an opener still running then has opened the file.
    explicit QtDesktop(std::chrono::milliseconds shownAfter = std::chrono::seconds(5));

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
    void SetClipboardText(const QString& text) override;
    bool ClipboardLostAtExit() override;
    void OpenWithDesktop(QWidget* parent, const QString& path,
                         std::function<void(bool opened)> settled) override;

  private:
    std::chrono::milliseconds shownAfter_;
};
