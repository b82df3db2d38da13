#include "cli_applications.h"

#include <cstdio>
#include <ostream>

#include "award/application_reconcile.h"
#include "cli_program_data.h"
#include "storage/applications_file.h"

namespace quillmark::cli {

namespace {

constexpr const char* kApplicationsUsage =
    "usage: quillmark-cli [--dir FOLDER] applications record [--date YYYY-MM-DD] [--name TEXT]\n"
    "       quillmark-cli [--dir FOLDER] applications list | reconcile\n"
    "       quillmark-cli [--dir FOLDER] applications show N | remove N | reopen N\n"
    "       quillmark-cli [--dir FOLDER] applications close N [--date YYYY-MM-DD]\n";

int Usage(const CliContext& context) {
    context.err << kApplicationsUsage;
    return kUsageError;
}

// The date of a "--date" option's value; nothing, and the error said, when it is no date.
std::optional<CalendarDate> DateArgument(const CliContext& context, const std::string& text) {
    const std::optional<CalendarDate> date = DateOfText(text);
    if (!date) {
        context.err << "quillmark-cli: \"" << text << "\" is no date: give it as YYYY-MM-DD\n";
    }
    return date;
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
            if (const auto problem = ApplicationNameProblem(name)) {
                context.err << "quillmark-cli: " << *problem << "\n";
                return kUsageError;
            }
        } else if (const auto parsed = DateArgument(context, context.args[i + 1])) {
            date = *parsed;
        } else {
            return kUsageError;
        }
    }
    // The applications file is written: no other Quillmark program may write the folder.
    std::optional<Job> job =
        OpenJobReporting(context, {.lock = true, .entities = true, .groups = true});
    if (!job) {
        return kFailure;
    }
    const QsoGroups& groups = job->groups;
    if (groups.single.empty() && groups.multiple.empty()) {
        context.err << "quillmark-cli: both lists are empty: there is no application to record\n";
        return kFailure;
    }
    const GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    const Application recorded = RecordApplication(job->folder, groups, date, name);
    WriteRecordedState(job->folder, recorded, job->References(&granted));
    context.out << "Application " << recorded.number << " of " << DateText(recorded.date) << " \""
                << recorded.name << "\" is recorded: " << recorded.qsos.size() << " QSOs ("
                << groups.single.size() << " single, " << groups.multiple.size() << " multiple) in "
                << ApplicationsFilePath(job->folder).string() << "\n";
    return kSuccess;
}

// Checking the recorded lines needs the entities; the granted credits tell what is credited.
struct ReconcileData {
    Job job;
    GrantedCredits granted;
    std::vector<Application> applications;
    ApplicationStates states;

    CheckReferences References() const { return job.References(&granted); }

    Reconciliation Reconcile(const Application& application) const {
        return ReconcileApplication(application, References(), states.Of(application.number));
    }
};

// The writing commands lock the folder first, so what they read stays as read.
std::optional<ReconcileData> ReadReconcileData(const CliContext& context, bool lock = false) {
    std::optional<Job> job = OpenJobReporting(context, {.lock = lock, .entities = true});
    if (!job) {
        return std::nullopt;
    }
    GrantedCredits granted = job->LoadGrantedCredits(WarningsTo(context));
    std::vector<Application> applications = job->LoadApplications(WarningsTo(context));
    ApplicationStates states = job->LoadApplicationStates(WarningsTo(context));
    return ReconcileData{std::move(*job), std::move(granted), std::move(applications),
                         std::move(states)};
}

// "open", or "answered YYYY-MM-DD".
std::string StateText(const ApplicationState& state) {
    return state.answered ? "answered " + DateText(*state.answered) : "open";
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
    context.out << "  No.  Date         QSOs  Pending  Refused  State                Name\n";
    for (const Application& application : data->applications) {
        const Reconciliation reconciliation = data->Reconcile(application);
        char line[96];
        std::snprintf(line, sizeof line, "%5zu  %s  %5zu  %7zu  %7zu  %-19s  ", application.number,
                      DateText(application.date).c_str(), application.qsos.size(),
                      reconciliation.notCredited.size(), reconciliation.refused.size(),
                      StateText(data->states.Of(application.number)).c_str());
        context.out << line << application.name << "\n";
    }
    context.out << "Pending: the QSOs of an open application with a slot not granted yet.\n"
                   "Refused: the QSOs of an answered one that it did not get credited.\n";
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
        context.out << ReconciliationText(application, data->Reconcile(application));
    }
    return kSuccess;
}

std::optional<size_t> NumberArgument(const std::string& text) {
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
    const std::optional<ReconcileData> data = ReadReconcileData(context);
    if (!data) {
        return kFailure;
    }
    const Application* application = Find(data->applications, number);
    if (application == nullptr) {
        return NoSuchApplication(context, number);
    }
    const Reconciliation reconciliation = data->Reconcile(*application);
    std::vector<std::string_view> marks(application->qsos.size());
    for (size_t index : reconciliation.refused) {
        marks[index] = "  refused";
    }
    for (size_t index : reconciliation.grantedBefore) {
        marks[index] = "  granted before it was recorded";
    }
    context.out << "Application " << number << " of " << DateText(application->date) << " \""
                << application->name << "\", " << StateText(data->states.Of(number)) << ": "
                << application->qsos.size() << " QSOs\n";
    for (size_t i = 0; i < application->qsos.size(); ++i) {
        context.out << RecordedQsoText(*application, i) << marks[i] << "\n";
    }
    return kSuccess;
}

int Remove(const CliContext& context, size_t number) {
    std::optional<Job> job = OpenJobReporting(context, {.lock = true});
    if (!job) {
        return kFailure;
    }
    if (!RemoveApplication(job->folder, number)) {
        return NoSuchApplication(context, number);
    }
    WriteApplicationState(job->folder, number, {});
    context.out << "Application " << number << " is removed.\n";
    return kSuccess;
}

// Marks the application answered on `date`, keeping the slots granted now; or, without a
// date, open again.
int SetAnswered(const CliContext& context, size_t number, std::optional<CalendarDate> date) {
    const std::optional<ReconcileData> data = ReadReconcileData(context, true);
    if (!data) {
        return kFailure;
    }
    const Application* application = Find(data->applications, number);
    if (application == nullptr) {
        return NoSuchApplication(context, number);
    }
    ApplicationState state = data->states.Of(number);
    if (state.answered.has_value() == date.has_value()) {
        context.err << "quillmark-cli: application " << number << " is " << StateText(state)
                    << " already\n";
        return kFailure;
    }
    state.answered = date;
    state.grantedWhenAnswered =
        date ? GrantedSlotsClaimed(*application, data->References()) : GrantedCredits();
    WriteApplicationState(data->job.folder, number, state);
    context.out << ReconciliationCountsText(
                       *application, ReconcileApplication(*application, data->References(), state))
                << "\n";
    return kSuccess;
}

int Close(const CliContext& context) {
    const std::vector<std::string>& args = context.args;
    const bool dated = args.size() == 4 && args[2] == "--date";
    if (args.size() != 2 && !dated) {
        return Usage(context);
    }
    const std::optional<size_t> number = NumberArgument(args[1]);
    if (!number) {
        return Usage(context);
    }
    const std::optional<CalendarDate> date =
        dated ? DateArgument(context, args[3]) : TodayOf(context.clock);
    return date ? SetAnswered(context, *number, date) : kUsageError;
}

}  // namespace

void ReportApplicationsBefore(const CliContext& context, const Job& job,
                              const GrantedCredits& granted) {
    const std::vector<Application> applications = job.LoadApplications(WarningsTo(context));
    const ApplicationStates states = job.LoadApplicationStates(WarningsTo(context));
    const CheckReferences references = job.References(&granted);
    for (const Application* application : ApplicationsBefore(applications, references.today)) {
        context.out << ReconciliationCountsText(
                           *application, ReconcileApplication(*application, references,
                                                              states.Of(application->number)))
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
    if (action == "close") {
        return Close(context);
    }
    const std::optional<size_t> number = args.size() == 2 ? NumberArgument(args[1]) : std::nullopt;
    if (!number) {
        return Usage(context);
    }
    if (action == "show") {
        return Show(context, *number);
    }
    if (action == "remove") {
        return Remove(context, *number);
    }
    return action == "reopen" ? SetAnswered(context, *number, std::nullopt) : Usage(context);
}

}  // namespace quillmark::cli
