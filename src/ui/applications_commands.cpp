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

std::optional<std::vector<quillmark::Application>> LoadApplications(
    const ApplicationsCommandContext& context) {
    try {
        quillmark::ApplicationsRead read = quillmark::ReadApplications(context.programFolder);
        if (!read.damagedLines.empty()) {
            context.desktop.ShowMessage(context.parent, "Information",
                                        FromSystemText(read.damagedLines), MessageIcon::Warning);
        }
        return std::move(read.applications);
    } catch (const quillmark::FileError& error) {
        ShowError(context, error);
        return std::nullopt;
    }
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
    if (!granted) {
        return;
    }
    std::vector<quillmark::Reconciliation> reconciliations;
    for (const quillmark::Application& application : applications) {
        reconciliations.push_back(
            quillmark::ReconcileApplication(application, ReferencesOf(context, *granted)));
    }
    auto* window = new ReconcileWindow(std::move(applications), reconciliations, context.desktop,
                                       context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    window->show();
}

}  // namespace

std::optional<quillmark::PendingSlots> LoadPendingSlots(const ApplicationsCommandContext& context,
                                                        const quillmark::GrantedCredits& granted) {
    std::optional<std::vector<quillmark::Application>> applications = LoadApplications(context);
    if (!applications) {
        return std::nullopt;
    }
    return quillmark::PendingSlotsOf(*applications, ReferencesOf(context, granted));
}

bool RecordApplicationCommand(const ApplicationsCommandContext& context) {
    if (context.groups.single.empty() && context.groups.multiple.empty()) {
        context.desktop.ShowMessage(context.parent, "Information",
                                    "Both lists are empty: there is no application to record.",
                                    MessageIcon::Warning);
        return false;
    }
    const QString today = FromSystemText(quillmark::DateText(quillmark::TodayOf(context.clock)));
    std::optional<quillmark::CalendarDate> date;
    while (!date) {
        const std::optional<QString> answer =
            context.desktop.AskText(context.parent, "Record this application as sent",
                                    "Date it was sent (YYYY-MM-DD):", today);
        if (!answer) {
            return false;
        }
        date = quillmark::DateOfText(answer->trimmed().toStdString());
        if (!date) {
            context.desktop.ShowMessage(context.parent, "Error",
                                        "\"" + *answer + "\" is no date: write it as YYYY-MM-DD.",
                                        MessageIcon::Error);
        }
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
    quillmark::Application recorded;
    if (!Written(context, [&] {
            recorded = quillmark::RecordApplication(context.programFolder, context.groups, *date,
                                                    name->toStdString());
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
    const std::optional<QString> answer = context.desktop.AskText(
        context.parent, "Remove a recorded application",
        "Number of the application to remove:", QString::number(applications->back().number));
    if (!answer) {
        return false;
    }
    const quillmark::Application* chosen = nullptr;
    for (const quillmark::Application& application : *applications) {
        if (QString::number(application.number) == answer->trimmed()) {
            chosen = &application;
        }
    }
    if (chosen == nullptr) {
        context.desktop.ShowMessage(context.parent, "Error",
                                    "No application " + answer->trimmed() + " is recorded.",
                                    MessageIcon::Error);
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
    return Written(context,
                   [&] { quillmark::RemoveApplication(context.programFolder, chosen->number); });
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
