#include "applications_commands.h"

#include "award/application_reconcile.h"
#include "award_files_document.h"
#include "core/errors.h"
#include "desktop.h"
#include "reconcile_window.h"
#include "side_window_placement.h"
#include "storage/applications_file.h"
#include "ui_text.h"

namespace {

// Runs a write of the applications file: true when it went through, else the error is shown.
template <typename Write>
bool Written(const UiServices& context, Write&& write) {
    try {
        write();
        return true;
    } catch (const quillmark::FileError& error) {
        context.ShowError(error);
        return false;
    }
}

/// The recorded applications for a command that needs at least one: none is said and ends it.
std::optional<std::vector<quillmark::Application>> LoadRecordedApplications(
    const UiServices& context) {
    std::optional<std::vector<quillmark::Application>> applications = context.LoadApplications();
    if (applications && applications->empty()) {
        context.desktop.ShowMessage(context.parent, "Information", "No application is recorded.",
                                    MessageIcon::Information);
        return std::nullopt;
    }
    return applications;
}

void ShowReconciliation(const UiServices& context,
                        std::vector<quillmark::Application> applications) {
    std::optional<quillmark::GrantedCredits> granted = context.LoadGrantedCredits();
    const std::optional<quillmark::ApplicationStates> states = context.LoadApplicationStates();
    if (!granted || !states) {
        return;
    }
    std::vector<quillmark::Reconciliation> reconciliations;
    for (const quillmark::Application& application : applications) {
        reconciliations.push_back(quillmark::ReconcileApplication(
            application, context.job.References(&*granted), states->Of(application.number)));
    }
    auto* window = new ReconcileWindow(std::move(applications), reconciliations, context.desktop,
                                       context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    window->show();
}

// Asks a date, today preset, until the answer is one; nothing when the user cancels.
std::optional<quillmark::CalendarDate> AskDate(const UiServices& context, const QString& title,
                                               const QString& label) {
    const QString today = FromSystemText(quillmark::DateText(context.job.Today()));
    while (true) {
        const std::optional<QString> answer =
            context.desktop.AskText(context.parent, title, label, today);
        if (!answer) {
            return std::nullopt;
        }
        if (const auto date = quillmark::DateOfText(answer->trimmed().toStdString())) {
            return date;
        }
        context.desktop.ShowMessage(context.parent, "Error",
                                    "\"" + *answer + "\" is no date: write it as YYYY-MM-DD.",
                                    MessageIcon::Error);
    }
}

// Asks an application's number, the newest preset; null when the user cancels or names none
// recorded (which is said).
const quillmark::Application* AskApplication(
    const UiServices& context, const std::vector<quillmark::Application>& applications,
    const QString& title, const QString& purpose) {
    const std::optional<QString> answer =
        context.desktop.AskText(context.parent, title, "Number of the application " + purpose + ":",
                                QString::number(applications.back().number));
    if (!answer) {
        return nullptr;
    }
    for (const quillmark::Application& application : applications) {
        if (QString::number(application.number) == answer->trimmed()) {
            return &application;
        }
    }
    context.desktop.ShowMessage(context.parent, "Error",
                                "No application " + answer->trimmed() + " is recorded.",
                                MessageIcon::Error);
    return nullptr;
}

}  // namespace

void RecordApplicationCommand(const UiServices& context) {
    if (context.job.groups.single.empty() && context.job.groups.multiple.empty()) {
        context.desktop.ShowMessage(context.parent, "Information",
                                    "Both lists are empty: there is no application to record.",
                                    MessageIcon::Warning);
        return;
    }
    const std::optional<quillmark::CalendarDate> date =
        AskDate(context, "Record this application as sent", "Date it was sent (YYYY-MM-DD):");
    if (!date) {
        return;
    }
    std::optional<QString> name;
    for (std::optional<std::string> problem; !name || problem;) {
        name = context.desktop.AskText(
            context.parent, "Record this application as sent",
            "A short name for it (\"January cards\"):", name.value_or(QString()));
        if (!name) {
            return;
        }
        problem = quillmark::ApplicationNameProblem(name->toStdString());
        if (problem) {
            context.desktop.ShowMessage(context.parent, "Error", FromSystemText(*problem),
                                        MessageIcon::Error);
        }
    }
    const std::optional<quillmark::GrantedCredits> granted = context.LoadGrantedCredits();
    if (!granted) {
        return;
    }
    quillmark::Application recorded;
    if (!Written(context, [&] {
            recorded = context.awardFiles.RecordApplication(
                context.job.groups, *date, name->toStdString(), context.job.References(&*granted));
        })) {
        return;
    }
    context.desktop.ShowMessage(
        context.parent, "Information",
        QString("Application %1 of %2 \"%3\" is recorded: %4 QSOs.\nIts slots count as "
                "pending until the granted credits are imported; then Import / Import "
                "granted credits tells which QSOs are credited.")
            .arg(recorded.number)
            .arg(FromSystemText(quillmark::DateText(recorded.date)), FromSystemText(recorded.name))
            .arg(recorded.qsos.size()),
        MessageIcon::Information);
}

void RemoveApplicationCommand(const UiServices& context) {
    std::optional<std::vector<quillmark::Application>> applications =
        LoadRecordedApplications(context);
    if (!applications) {
        return;
    }
    const quillmark::Application* chosen =
        AskApplication(context, *applications, "Remove a recorded application", "to remove");
    if (chosen == nullptr) {
        return;
    }
    const QString question =
        QString(
            "Remove application %1 of %2 \"%3\" (%4 QSOs) from the record?\nIts slots no "
            "longer count as pending; the QSO lists are not changed.")
            .arg(chosen->number)
            .arg(FromSystemText(quillmark::DateText(chosen->date)), FromSystemText(chosen->name))
            .arg(chosen->qsos.size());
    if (!context.desktop.AskYesNo(context.parent, "Confirmation", question, MessageIcon::Warning)) {
        return;
    }
    Written(context, [&] { context.awardFiles.RemoveApplication(chosen->number); });
}

void AnswerApplicationCommand(const UiServices& context) {
    std::optional<std::vector<quillmark::Application>> applications =
        LoadRecordedApplications(context);
    if (!applications) {
        return;
    }
    const quillmark::Application* chosen = AskApplication(
        context, *applications, "Mark an application as answered", "the desk answered");
    std::optional<quillmark::GrantedCredits> granted =
        chosen != nullptr ? context.LoadGrantedCredits() : std::nullopt;
    const std::optional<quillmark::ApplicationStates> states =
        granted ? context.LoadApplicationStates() : std::nullopt;
    if (!states) {
        return;
    }
    quillmark::ApplicationState state = states->Of(chosen->number);
    const QString named =
        QString("application %1 of %2 \"%3\"")
            .arg(chosen->number)
            .arg(FromSystemText(quillmark::DateText(chosen->date)), FromSystemText(chosen->name));
    QString question;
    if (state.answered) {
        question = QString(
                       "Open %1 again? It is marked answered on %2.\nIts slots not granted "
                       "count as pending again.")
                       .arg(named, FromSystemText(quillmark::DateText(*state.answered)));
        state.answered.reset();
        state.grantedWhenAnswered = {};
    } else {
        state.answered = AskDate(context, "Mark an application as answered",
                                 "Date of the desk's answer (YYYY-MM-DD):");
        if (!state.answered) {
            return;
        }
        state.grantedWhenAnswered =
            quillmark::GrantedSlotsClaimed(*chosen, context.job.References(&*granted));
        const quillmark::Reconciliation answered =
            quillmark::ReconcileApplication(*chosen, context.job.References(&*granted), state);
        question = QString(
                       "Mark %1 as answered on %2?\nBy the granted credits imported, %3 of "
                       "its QSOs are credited and %4 refused: their slots no longer count "
                       "as pending, so a new card for them counts again.")
                       .arg(named, FromSystemText(quillmark::DateText(*state.answered)))
                       .arg(answered.credited)
                       .arg(answered.refused.size());
    }
    if (!context.desktop.AskYesNo(context.parent, "Confirmation", question, MessageIcon::Warning)) {
        return;
    }
    Written(context, [&] { context.awardFiles.WriteApplicationState(chosen->number, state); });
}

void ReconcileApplicationsCommand(const UiServices& context) {
    std::optional<std::vector<quillmark::Application>> applications =
        LoadRecordedApplications(context);
    if (!applications) {
        return;
    }
    ShowReconciliation(context, std::move(*applications));
}

void ReconcileAfterImportCommand(const UiServices& context) {
    std::optional<std::vector<quillmark::Application>> applications = context.LoadApplications();
    if (!applications) {
        return;
    }
    std::vector<quillmark::Application> older;
    for (const quillmark::Application* application :
         quillmark::ApplicationsBefore(*applications, context.job.Today())) {
        older.push_back(*application);
    }
    if (!older.empty()) {
        ShowReconciliation(context, std::move(older));
    }
}
