#include "cli_applications.h"

#include <cstdio>
#include <ostream>

#include "award/application_reconcile.h"
#include "cli_program_data.h"
#include "core/applications_file.h"

namespace quillmark::cli {

namespace {

constexpr const char* kApplicationsUsage =
    "usage: quillmark-cli [--dir FOLDER] applications record [--date YYYY-MM-DD] [--name TEXT]\n"
    "       quillmark-cli [--dir FOLDER] applications list | reconcile\n"
    "       quillmark-cli [--dir FOLDER] applications show N | remove N\n";

int Usage(const CliContext& context) {
    context.err << kApplicationsUsage;
    return kUsageError;
}

int Record(const CliContext& context) {
    CalendarDate date = TodayOf(context.clock);
    std::string name;
    bool dateGiven = false;
    bool nameGiven = false;
    for (size_t i = 1; i < context.args.size(); i += 2) {
        const std::string& option = context.args[i];
        bool& given = option == "--date" ? dateGiven : nameGiven;
        if ((option != "--date" && option != "--name") || given || i + 1 >= context.args.size()) {
            return Usage(context);
        }
        given = true;
        if (option == "--name") {
            name = context.args[i + 1];
        } else if (const auto parsed = DateOfText(context.args[i + 1])) {
            date = *parsed;
        } else {
            context.err << "quillmark-cli: \"" << context.args[i + 1]
                        << "\" is no date: give it as YYYY-MM-DD\n";
            return kUsageError;
        }
    }
    // The applications file is written: no other Quillmark program may write the folder.
    std::optional<Job> job = OpenJobReporting(context, {.lock = true, .groups = true});
    if (!job) {
        return kFailure;
    }
    const QsoGroups& groups = job->groups;
    if (groups.single.empty() && groups.multiple.empty()) {
        context.err << "quillmark-cli: both lists are empty: there is no application to record\n";
        return kFailure;
    }
    const Application recorded = RecordApplication(job->folder, groups, date, name);
    context.out << "Application " << recorded.number << " of " << DateText(recorded.date) << " \""
                << recorded.name << "\" is recorded: " << recorded.qsos.size() << " QSOs ("
                << groups.single.size() << " single, " << groups.multiple.size() << " multiple) in "
                << ApplicationsFilePath(context.programFolder).string() << "\n";
    return kSuccess;
}

// Checking the recorded lines needs the entities; the granted credits tell what is credited.
struct ReconcileData {
    Job job;
    GrantedCredits granted;
    std::vector<Application> applications;

    CheckReferences References() const { return job.References(&granted); }
};

std::optional<ReconcileData> ReadReconcileData(const CliContext& context) {
    std::optional<Job> job = OpenJobReporting(context, {.entities = true});
    if (!job) {
        return std::nullopt;
    }
    GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    std::vector<Application> applications = job->LoadApplications(WarningsTo(context));
    return ReconcileData{std::move(*job), std::move(granted), std::move(applications)};
}

int List(const CliContext& context) {
    const std::optional<ReconcileData> data = ReadReconcileData(context);
    if (!data) {
        return kFailure;
    }
    if (data->applications.empty()) {
        context.out << "No application is recorded.\n";
        return kSuccess;
    }
    context.out << "  No.  Date         QSOs  Pending  Name\n";
    for (const Application& application : data->applications) {
        const Reconciliation reconciliation = ReconcileApplication(application, data->References());
        char line[64];
        std::snprintf(line, sizeof line, "%5zu  %s  %5zu  %7zu  ", application.number,
                      DateText(application.date).c_str(), application.qsos.size(),
                      reconciliation.notCredited.size());
        context.out << line << application.name << "\n";
    }
    context.out << "Pending: the QSOs with a slot not granted yet.\n";
    return kSuccess;
}

int Reconcile(const CliContext& context) {
    const std::optional<ReconcileData> data = ReadReconcileData(context);
    if (!data) {
        return kFailure;
    }
    if (data->applications.empty()) {
        context.out << "No application is recorded.\n";
    }
    for (const Application& application : data->applications) {
        context.out << ReconciliationText(application,
                                          ReconcileApplication(application, data->References()));
    }
    return kSuccess;
}

std::optional<size_t> NumberArgument(const CliContext& context) {
    if (context.args.size() != 2) {
        return std::nullopt;
    }
    const std::string& text = context.args[1];
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoul(text);
}

const Application* Find(const std::vector<Application>& applications, size_t number) {
    for (const Application& application : applications) {
        if (application.number == number) {
            return &application;
        }
    }
    return nullptr;
}

int NoSuchApplication(const CliContext& context, size_t number) {
    context.err << "quillmark-cli: no application " << number << " is recorded\n";
    return kFailure;
}

int Show(const CliContext& context, size_t number) {
    const std::vector<Application> applications =
        UnopenedJob(context).LoadApplications(WarningsTo(context));
    const Application* application = Find(applications, number);
    if (application == nullptr) {
        return NoSuchApplication(context, number);
    }
    context.out << "Application " << number << " of " << DateText(application->date) << " \""
                << application->name << "\": " << application->qsos.size() << " QSOs\n";
    for (size_t i = 0; i < application->qsos.size(); ++i) {
        context.out << RecordedQsoText(*application, i) << "\n";
    }
    return kSuccess;
}

int Remove(const CliContext& context, size_t number) {
    std::optional<Job> job = OpenJobReporting(context, {.lock = true});
    if (!job) {
        return kFailure;
    }
    if (!RemoveApplication(context.programFolder, number)) {
        return NoSuchApplication(context, number);
    }
    context.out << "Application " << number << " is removed.\n";
    return kSuccess;
}

}  // namespace

void ReportApplicationsBefore(const CliContext& context, const Job& job,
                              const GrantedCredits& granted) {
    const std::vector<Application> applications = job.LoadApplications(WarningsTo(context));
    const CheckReferences references = job.References(&granted);
    for (const Application* application : ApplicationsBefore(applications, references.today)) {
        context.out << ReconciliationCountsText(*application,
                                                ReconcileApplication(*application, references))
                    << "\n";
    }
}

int RunApplications(const CliContext& context) {
    const std::vector<std::string>& args = context.args;
    if (args.empty()) {
        return Usage(context);
    }
    const std::string& action = args[0];
    if (action == "record") {
        return Record(context);
    }
    if ((action == "list" || action == "reconcile") && args.size() == 1) {
        return action == "list" ? List(context) : Reconcile(context);
    }
    const std::optional<size_t> number = NumberArgument(context);
    if ((action == "show" || action == "remove") && number) {
        return action == "show" ? Show(context, *number) : Remove(context, *number);
    }
    return Usage(context);
}

}  // namespace quillmark::cli
