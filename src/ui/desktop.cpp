#include "desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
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

}  // namespace

void QtDesktop::ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                            MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, parent);
    KeepCaptionEmptyOnX11(box);
    box.exec();
}

bool QtDesktop::AskYesNo(QWidget* parent, const QString& caption, const QString& text,
                         MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    KeepCaptionEmptyOnX11(box);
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
