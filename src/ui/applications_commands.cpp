#include "applications_commands.h"

#include "award/application_reconcile.h"
#include "core/applications_file.h"
#include "core/errors.h"
#include "desktop.h"
#include "granted_credits_commands.h"
#include "reconcile_window.h"
#include "side_window_placement.h"
#include "ui_text.h"

namespace {

void ShowError(const ApplicationsCommandContext& context, const std::exception& error) {
    context.desktop.ShowMessage(context.parent, "Error", FromSystemText(error.what()),
                                MessageIcon::Error);
}

// Runs a write of the applications file: true when it went through, else the error is shown.
template <typename Write>
bool Written(const ApplicationsCommandContext& context, Write&& write) {
    try {
        write();
        return true;
    } catch (const quillmark::FileError& error) {
        ShowError(context, error);
        return false;
    }
}

// Reads one of the record's files: its damaged lines are named in one warning box, a file that
// cannot be read is shown in the error box and gives nothing.
template <typename Read>
auto ReadShowingDamage(const ApplicationsCommandContext& context, Read&& read)
    -> std::optional<decltype(read())> {
    try {
        auto result = read();
        if (!result.damagedLines.empty()) {
            context.desktop.ShowMessage(context.parent, "Information",
                                        FromSystemText(result.damagedLines), MessageIcon::Warning);
        }
        return result;
    } catch (const quillmark::FileError& error) {
        ShowError(context, error);
        return std::nullopt;
    }
}

std::optional<quillmark::ApplicationStates> LoadStates(const ApplicationsCommandContext& context) {
    auto read = ReadShowingDamage(
        context, [&] { return quillmark::ReadApplicationStates(context.programFolder); });
    return read ? std::optional(std::move(read->states)) : std::nullopt;
}

std::optional<std::vector<quillmark::Application>> LoadApplications(
    const ApplicationsCommandContext& context) {
    auto read = ReadShowingDamage(
        context, [&] { return quillmark::ReadApplications(context.programFolder); });
    return read ? std::optional(std::move(read->applications)) : std::nullopt;
}

/// The recorded applications for a command that needs at least one: none is said and ends it.
std::optional<std::vector<quillmark::Application>> LoadRecordedApplications(
    const ApplicationsCommandContext& context) {
    std::optional<std::vector<quillmark::Application>> applications = LoadApplications(context);
    if (applications && applications->empty()) {
        context.desktop.ShowMessage(context.parent, "Information", "No application is recorded.",
                                    MessageIcon::Information);
        return std::nullopt;
    }
    return applications;
}

quillmark::CheckReferences ReferencesOf(const ApplicationsCommandContext& context,
                                        const quillmark::GrantedCredits& granted) {
    return {.entities = context.entities,
            .countries = context.countries,
            .today = quillmark::TodayOf(context.clock),
            .applicantCall = std::nullopt,
            .granted = &granted};
}

void ShowReconciliation(const ApplicationsCommandContext& context,
                        std::vector<quillmark::Application> applications) {
    std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(context.parent, context.desktop, context.programFolder);
    const std::optional<quillmark::ApplicationStates> states = LoadStates(context);
    if (!granted || !states) {
        return;
    }
    std::vector<quillmark::Reconciliation> reconciliations;
    for (const quillmark::Application& application : applications) {
        reconciliations.push_back(quillmark::ReconcileApplication(
            application, ReferencesOf(context, *granted), states->Of(application.number)));
    }
    auto* window = new ReconcileWindow(std::move(applications), reconciliations, context.desktop,
                                       context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    window->show();
}

// Asks a date, today preset, until the answer is one; nothing when the user cancels.
std::optional<quillmark::CalendarDate> AskDate(const ApplicationsCommandContext& context,
                                               const QString& title, const QString& label) {
    const QString today = FromSystemText(quillmark::DateText(quillmark::TodayOf(context.clock)));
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
    const ApplicationsCommandContext& context,
    const std::vector<quillmark::Application>& applications, const QString& title,
    const QString& purpose) {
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

std::optional<quillmark::PendingSlots> LoadPendingSlots(const ApplicationsCommandContext& context,
                                                        const quillmark::GrantedCredits& granted) {
    std::optional<std::vector<quillmark::Application>> applications = LoadApplications(context);
    const std::optional<quillmark::ApplicationStates> states =
        applications ? LoadStates(context) : std::nullopt;
    if (!states) {
        return std::nullopt;
    }
    return quillmark::PendingSlotsOf(*applications, ReferencesOf(context, granted), *states);
}

bool RecordApplicationCommand(const ApplicationsCommandContext& context) {
    if (context.groups.single.empty() && context.groups.multiple.empty()) {
        context.desktop.ShowMessage(context.parent, "Information",
                                    "Both lists are empty: there is no application to record.",
                                    MessageIcon::Warning);
        return false;
    }
    const std::optional<quillmark::CalendarDate> date =
        AskDate(context, "Record this application as sent", "Date it was sent (YYYY-MM-DD):");
    if (!date) {
        return false;
    }
    std::optional<QString> name;
    for (std::optional<std::string> problem; !name || problem;) {
        name = context.desktop.AskText(
            context.parent, "Record this application as sent",
            "A short name for it (\"January cards\"):", name.value_or(QString()));
        if (!name) {
            return false;
        }
        problem = quillmark::ApplicationNameProblem(name->toStdString());
        if (problem) {
            context.desktop.ShowMessage(context.parent, "Error", FromSystemText(*problem),
                                        MessageIcon::Error);
        }
    }
    const std::optional<quillmark::GrantedCredits> granted =
        LoadGrantedCredits(context.parent, context.desktop, context.programFolder);
    if (!granted) {
        return false;
    }
    quillmark::Application recorded;
    if (!Written(context, [&] {
            recorded = quillmark::RecordApplication(context.programFolder, context.groups, *date,
                                                    name->toStdString());
            quillmark::WriteRecordedState(context.programFolder, recorded,
                                          ReferencesOf(context, *granted));
        })) {
        return false;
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
    return true;
}

bool RemoveApplicationCommand(const ApplicationsCommandContext& context) {
    std::optional<std::vector<quillmark::Application>> applications =
        LoadRecordedApplications(context);
    if (!applications) {
        return false;
    }
    const quillmark::Application* chosen =
        AskApplication(context, *applications, "Remove a recorded application", "to remove");
    if (chosen == nullptr) {
        return false;
    }
    const QString question =
        QString(
            "Remove application %1 of %2 \"%3\" (%4 QSOs) from the record?\nIts slots no "
            "longer count as pending; the QSO lists are not changed.")
            .arg(chosen->number)
            .arg(FromSystemText(quillmark::DateText(chosen->date)), FromSystemText(chosen->name))
            .arg(chosen->qsos.size());
    if (!context.desktop.AskYesNo(context.parent, "Confirmation", question, MessageIcon::Warning)) {
        return false;
    }
    return Written(context, [&] {
        quillmark::RemoveApplication(context.programFolder, chosen->number);
        quillmark::WriteApplicationState(context.programFolder, chosen->number, {});
    });
}

bool AnswerApplicationCommand(const ApplicationsCommandContext& context) {
    std::optional<std::vector<quillmark::Application>> applications =
        LoadRecordedApplications(context);
    if (!applications) {
        return false;
    }
    const quillmark::Application* chosen = AskApplication(
        context, *applications, "Mark an application as answered", "the desk answered");
    std::optional<quillmark::GrantedCredits> granted =
        chosen != nullptr
            ? LoadGrantedCredits(context.parent, context.desktop, context.programFolder)
            : std::nullopt;
    const std::optional<quillmark::ApplicationStates> states =
        granted ? LoadStates(context) : std::nullopt;
    if (!states) {
        return false;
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
            return false;
        }
        state.grantedWhenAnswered =
            quillmark::GrantedSlotsClaimed(*chosen, ReferencesOf(context, *granted));
        const quillmark::Reconciliation answered =
            quillmark::ReconcileApplication(*chosen, ReferencesOf(context, *granted), state);
        question = QString(
                       "Mark %1 as answered on %2?\nBy the granted credits imported, %3 of "
                       "its QSOs are credited and %4 refused: their slots no longer count "
                       "as pending, so a new card for them counts again.")
                       .arg(named, FromSystemText(quillmark::DateText(*state.answered)))
                       .arg(answered.credited)
                       .arg(answered.refused.size());
    }
    if (!context.desktop.AskYesNo(context.parent, "Confirmation", question, MessageIcon::Warning)) {
        return false;
    }
    return Written(context, [&] {
        quillmark::WriteApplicationState(context.programFolder, chosen->number, state);
    });
}

void ReconcileApplicationsCommand(const ApplicationsCommandContext& context) {
    std::optional<std::vector<quillmark::Application>> applications =
        LoadRecordedApplications(context);
    if (!applications) {
        return;
    }
    ShowReconciliation(context, std::move(*applications));
}

void ReconcileAfterImportCommand(const ApplicationsCommandContext& context) {
    std::optional<std::vector<quillmark::Application>> applications = LoadApplications(context);
    if (!applications) {
        return;
    }
    std::vector<quillmark::Application> older;
    for (const quillmark::Application* application :
         quillmark::ApplicationsBefore(*applications, quillmark::TodayOf(context.clock))) {
        older.push_back(*application);
    }
    if (!older.empty()) {
        ShowReconciliation(context, std::move(older));
    }
}
