#include "applications_commands.h"

#include "award/application_reconcile.h"
#include "award_files_document.h"
#include "core/applications_file.h"
#include "core/errors.h"
#include "desktop.h"
#include "reconcile_window.h"
#include "side_window_placement.h"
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
    if (!granted) {
        return;
    }
    std::vector<quillmark::Reconciliation> reconciliations;
    for (const quillmark::Application& application : applications) {
        reconciliations.push_back(
            quillmark::ReconcileApplication(application, context.job.References(&*granted)));
    }
    auto* window = new ReconcileWindow(std::move(applications), reconciliations, context.desktop,
                                       context.parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    PlaceBesideMainWindow(*window, *context.parent);
    window->show();
}

}  // namespace

void RecordApplicationCommand(const UiServices& context) {
    if (context.job.groups.single.empty() && context.job.groups.multiple.empty()) {
        context.desktop.ShowMessage(context.parent, "Information",
                                    "Both lists are empty: there is no application to record.",
                                    MessageIcon::Warning);
        return;
    }
    const QString today = FromSystemText(quillmark::DateText(context.job.Today()));
    std::optional<quillmark::CalendarDate> date;
    while (!date) {
        const std::optional<QString> answer =
            context.desktop.AskText(context.parent, "Record this application as sent",
                                    "Date it was sent (YYYY-MM-DD):", today);
        if (!answer) {
            return;
        }
        date = quillmark::DateOfText(answer->trimmed().toStdString());
        if (!date) {
            context.desktop.ShowMessage(context.parent, "Error",
                                        "\"" + *answer + "\" is no date: write it as YYYY-MM-DD.",
                                        MessageIcon::Error);
        }
    }
    const std::optional<QString> name =
        context.desktop.AskText(context.parent, "Record this application as sent",
                                "A short name for it (\"January cards\"):", QString());
    if (!name) {
        return;
    }
    quillmark::Application recorded;
    if (!Written(context, [&] {
            recorded = context.awardFiles.RecordApplication(context.job.groups, *date,
                                                            name->toStdString());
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
    const std::optional<QString> answer = context.desktop.AskText(
        context.parent, "Remove a recorded application",
        "Number of the application to remove:", QString::number(applications->back().number));
    if (!answer) {
        return;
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
