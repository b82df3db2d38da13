/*
 * Answers the window's dialogs from queues that a test fills beforehand, and records what was
 * asked. A box takes the front answer of its own queue; when the queue is empty the test fails and
 * the box counts as refused or cancelled. Opening a file is different: its outcome is posted to
 * the event loop, at once or when SettleOpeners() releases it.
 */
#include "scripted_desktop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPrinter>
#include <QWidget>

#include <utility>

namespace {

template <typename T>
T Take(std::deque<T>& answers, const T& fallback, const char* what) {
    // ADD_FAILURE does not end the test, so the caller still needs an answer: false for the yes/no
    // and printer boxes, an empty optional for the others.
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted " << what;
        return fallback;
    }
    // Swapped out rather than copied: GCC 12 falsely warns that a copied optional QString
    // may be uninitialized.
    T answer{};
    std::swap(answer, answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

void ScriptedDesktop::ShowMessage(QWidget*, const QString& caption, const QString& text,
                                  MessageIcon icon) {
    messages.push_back({caption, text, icon});
    if (whileShowing) {
        whileShowing();
    }
}

bool ScriptedDesktop::Ask(QWidget*, const Question& question) {
    messages.push_back(
        {question.caption, question.text, question.icon, question.listing, question.spokenCaption});
    // The answer is taken after this call, so whileShowing finds the question already in messages
    // and can still queue the answer to it.
    if (whileShowing) {
        whileShowing();
    }
    return Take(yesNoAnswers, false, "Yes/No question");
}

std::optional<QString> ScriptedDesktop::AskText(QWidget*, const QString&, const QString&,
                                                const QString& preset) {
    textPrompts.push_back(preset);
    return Take(textAnswers, std::optional<QString>{}, "text question");
}

std::optional<QString> ScriptedDesktop::AskOpenFileName(QWidget*, const QString&, const QString&,
                                                        const QString&) {
    return Take(fileAnswers, std::optional<QString>{}, "file dialog");
}

std::optional<QString> ScriptedDesktop::AskSaveFileName(QWidget*, const QString&,
                                                        const QString& preset, const QString&) {
    savePresets.push_back(preset);
    return Take(saveFileAnswers, std::optional<QString>{}, "save-file dialog");
}

std::optional<QColor> ScriptedDesktop::AskColour(QWidget*, const QColor&) {
    return Take(colourAnswers, std::optional<QColor>{}, "colour dialog");
}

bool ScriptedDesktop::SetupPrinter(QWidget*, QPrinter& printer, int pageCount) {
    printerPageCounts.push_back(pageCount);
    const bool ok = Take(printerAnswers, false, "printer dialog");
    // A refused dialog leaves the printer as it was.
    if (ok && printerSetup) {
        printerSetup(printer);
    }
    return ok;
}

void ScriptedDesktop::OpenWithDesktop(QWidget* parent, const QString& path,
                                      std::function<void(bool opened)> settled) {
    opened.push_back(path);
    // Without a parent the application object receives the report.
    RunningOpener opener{parent != nullptr ? static_cast<QObject*>(parent) : qApp,
                         std::move(settled)};
    if (openersHang) {
        running_.push_back(std::move(opener));
    } else {
        Report(std::move(opener));
    }
}

void ScriptedDesktop::SettleOpeners() {
    // The list is emptied before the reports go out, so a second call does not report the same
    // opener twice.
    for (RunningOpener& opener : std::exchange(running_, {})) {
        Report(std::move(opener));
    }
}

void ScriptedDesktop::Report(RunningOpener opener) {
    // As the real opener does: later, from the event loop, and only while the parent lives.
    if (opener.receiver == nullptr) {
        return;
    }
    // openerFails is read here and not when the file was opened, so a test can still choose the
    // outcome of a hanging opener before it settles. Qt drops the queued call if the receiver is
    // destroyed before it runs.
    QMetaObject::invokeMethod(
        opener.receiver, [settled = std::move(opener.settled), ok = !openerFails] { settled(ok); },
        Qt::QueuedConnection);
}

void ScriptedDesktop::PrintToPdf(const QString& path) {
    // The OK joins the back of the queue, behind answers already waiting, while printerSetup is
    // replaced at once and stays set for later dialogs.
    printerAnswers.push_back(true);
    printerSetup = [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
    };
}
