#include "job/job.h"

#include <utility>

#include "award/application_claims_cache.h"

namespace quillmark {

Job::Job(std::filesystem::path folder, Clock clock)
    : folder(std::move(folder)), clock(std::move(clock)) {}

Job::Job(std::filesystem::path folder, Clock clock, ProgramStart&& start)
    : Job(std::move(folder), std::move(clock)) {
    Take(std::move(start));
}

void Job::Take(ProgramStart&& start) {
    lock = std::move(start.lock);
    entities = std::move(start.entities);
    countries = std::move(start.countries);
    settings = std::move(start.settings);
    groups = std::move(start.groups);
}

GrantedCredits Job::LoadGrantedCredits(const JobWarning& warn) const {
    GrantedCreditsRead read = ReadGrantedCredits(folder);
    if (!read.damagedLines.empty() && warn) {
        warn(read.damagedLines);
    }
    return std::move(read.credits);
}

std::vector<Application> Job::LoadApplications(const JobWarning& warn) const {
    ApplicationsRead read = ReadApplications(folder);
    if (!read.damagedLines.empty() && warn) {
        warn(read.damagedLines);
    }
    return std::move(read.applications);
}

ApplicationStates Job::LoadApplicationStates(const JobWarning& warn) const {
    ApplicationStatesRead read = ReadApplicationStates(folder);
    if (!read.damagedLines.empty() && warn) {
        warn(read.damagedLines);
    }
    return std::move(read.states);
}

PendingSlots Job::LoadPendingSlots(const CheckReferences& references,
                                   const JobWarning& warn) const {
    // The states' damaged lines are named first, then the applications', as ever.
    const ApplicationStates states = LoadApplicationStates(warn);
    PendingSlotsRead read = ReadPendingSlots(folder, references, states);
    if (!read.damagedLines.empty() && warn) {
        warn(read.damagedLines);
    }
    return std::move(read.pending);
}

CheckReferences Job::References(const GrantedCredits* granted, const PendingSlots* pending) const {
    return {.entities = entities,
            .countries = countries,
            .today = Today(),
            .applicantCall = std::nullopt,
            .granted = granted,
            .pending = pending};
}

}  // namespace quillmark
