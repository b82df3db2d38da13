#include "desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "x11_desktop.h"

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// An empty caption stays empty on the screen, and a screen reader still hears the box's name.
void NameForScreenReaders(QWidget& box, const Question& question) {
    if (!question.spokenCaption.isEmpty()) {
        box.setAccessibleName(question.spokenCaption);
    }
    KeepCaptionEmptyOnX11(box);
}

// The icon a message box would show, as large.
QPixmap IconPixmap(const QWidget& box, MessageIcon icon) {
    const QStyle* style = box.style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    switch (icon) {
        case MessageIcon::Information:
            return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size);
        case MessageIcon::Warning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size);
        case MessageIcon::Error:
            return style->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size);
        case MessageIcon::None:
            break;
    }
    return {};
}

// A question over more lines than a message box shows: the text, then every line in a
// fixed-pitch list that scrolls, then Yes and No, No the default.
bool AskOverListing(QWidget* parent, const Question& question) {
    QDialog box(parent);
    box.setWindowTitle(question.caption);
    auto* icon = new QLabel(&box);
    icon->setPixmap(IconPixmap(box, question.icon));
    auto* text = new QLabel(question.text, &box);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* listing = new QPlainTextEdit(&box);
    listing->setObjectName("Listing");
    listing->setAccessibleName(question.listingName);
    listing->setReadOnly(true);
    // The lines are columns: they line up only in a fixed-pitch font, unwrapped.
    listing->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    listing->setPlainText(question.listing.join('\n'));
    // As wide as the longest line where the screen allows, some twenty lines high.
    const QFontMetrics metrics(listing->font());
    int widest = 0;
    for (const QString& line : question.listing) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int roomy = screen != nullptr ? screen->availableGeometry().width() * 3 / 4 : widest;
    listing->setMinimumWidth(std::min(
        roomy, widest + 4 * metrics.averageCharWidth() +
                   listing->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listing)));
    listing->setMinimumHeight(metrics.lineSpacing() * static_cast<int>(std::min<qsizetype>(
                                                          20, question.listing.size() + 1)));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    buttons->button(QDialogButtonBox::Yes)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::No)->setDefault(true);

    auto* layout = new QGridLayout(&box);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text, 0, 1);
    layout->addWidget(listing, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    NameForScreenReaders(box, question);
    return box.exec() == QDialog::Accepted;
}

}  // namespace

void QtDesktop::ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                            MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, parent);
    KeepCaptionEmptyOnX11(box);
    box.exec();
}

bool QtDesktop::Ask(QWidget* parent, const Question& question) {
    if (!question.listing.isEmpty()) {
        return AskOverListing(parent, question);
    }
    QMessageBox box(ToQtIcon(question.icon), question.caption, question.text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    NameForScreenReaders(box, question);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDesktop::AskText(QWidget* parent, const QString& caption,
                                          const QString& prompt, const QString& preset) {
    bool ok = false;
    QString answer = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, preset, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return answer;
}

std::optional<QString> QtDesktop::AskOpenFileName(QWidget* parent, const QString& caption,
                                                  const QString& folder, const QString& filter) {
    QString name = QFileDialog::getOpenFileName(parent, caption, folder, filter);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString> QtDesktop::AskSaveFileName(QWidget* parent, const QString& caption,
                                                  const QString& preset, const QString& filter) {
    QString name = QFileDialog::getSaveFileName(parent, caption, preset, filter);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<QColor> QtDesktop::AskColour(QWidget* parent, const QColor& preset) {
    QColor colour = QColorDialog::getColor(preset, parent);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

bool QtDesktop::SetupPrinter(QWidget* parent, QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer, parent);
    if (pageCount > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, pageCount);
    }
    return dialog.exec() == QDialog::Accepted;
}

void QtDesktop::SetClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

bool QtDesktop::ClipboardLostAtExit() {
    // Qt hands the clipboard to an X11 clipboard manager as the application ends. Wayland
    // compositors and their managers keep it on their own, and Qt cannot tell whether one
    // runs: there only X11's answer is known.
    return QApplication::clipboard()->ownsClipboard() && ClipboardManagerRunsOnX11() == false;
}

QtDesktop::QtDesktop(std::chrono::milliseconds shownAfter) : shownAfter_(shownAfter) {}

void QtDesktop::OpenWithDesktop(QWidget* parent, const QString& path,
                                std::function<void(bool opened)> settled) {
    // xdg-open ends with a non-zero status when no program is registered for the file or the
    // one it chose could not run; it is watched from the event loop, never waited for. It
    // outlives a closed window: the parent only receives the report.
    QObject* receiver = parent != nullptr ? static_cast<QObject*>(parent) : qApp;
    auto* opener = new QProcess;
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // A terminal editor chosen for the file must not wait on the program's input.
    opener->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             opener->deleteLater();
                         }
                     });
    // The first outcome counts: the opener's end, its failure to start, or its still running
    // when a viewer would have shown the file.
    auto settle =
        [pending = std::make_shared<std::function<void(bool)>>(std::move(settled))](bool opened) {
            if (*pending) {
                std::exchange(*pending, {})(opened);
            }
        };
    // Where no desktop session is found, xdg-open runs the viewer in the foreground and ends
    // with its status: a viewer that fails on closing, after it showed the file, opened it.
    QElapsedTimer running;
    running.start();
    QObject::connect(
        opener, &QProcess::finished, receiver,
        [settle, running, shownAfter = shownAfter_](int code, QProcess::ExitStatus status) {
            settle((status == QProcess::NormalExit && code == 0) ||
                   std::chrono::milliseconds(running.elapsed()) >= shownAfter);
        });
    QObject::connect(opener, &QProcess::errorOccurred, receiver,
                     [settle](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             settle(false);
                         }
                     });
    QTimer::singleShot(shownAfter_, receiver, [settle] { settle(true); });
    // An argument list, never a shell string: the path cannot change what is run.
    opener->start("xdg-open", {path});
}
