#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "award/application_states.h"
#include "award/granted_credits.h"
#include "award/pending_slots.h"
#include "award/sheet_check.h"
#include "core/clock.h"
#include "core/qso_groups.h"
#include "entities/entity_table.h"
#include "startup/program_start.h"
#include "storage/applications_file.h"
#include "storage/folder_lock.h"
#include "storage/settings.h"

namespace quillmark {

/// Tells the user what a reader found worth a warning: the window shows a box, quillmark-cli
/// prints a line on standard error.
using JobWarning = std::function<void(const std::string& text)>;

/// A program folder opened for work: what every command of the window and of quillmark-cli reads
/// and changes, and the one clock that says what day it is. The award files (granted credits,
/// applications) are read afresh by the command that needs them, through the job.
struct Job {
    std::filesystem::path folder;
    Clock clock;
    std::optional<FolderLock> lock;  // held to the end of the run when start-up took it
    EntityTable entities;
    CountryList countries{kUnknownEntity};
    Settings settings;
    QsoGroups groups;

    /// A job of the folder with nothing read yet.
    Job(std::filesystem::path folder, Clock clock);
    /// Takes over what start-up read of the folder.
    Job(std::filesystem::path folder, Clock clock, ProgramStart&& start);

    /// Takes over what a start-up of the same folder read; start-up stopped early leaves the rest.
    void Take(ProgramStart&& start);

    /// Today's date by the job's clock (the UTC date, as the logs keep theirs).
    CalendarDate Today() const { return TodayOf(clock); }

    /// The granted credits of the folder; damaged lines go to warn. Throws FileError when the
    /// file cannot be read.
    GrantedCredits LoadGrantedCredits(const JobWarning& warn) const;
    /// The recorded applications; damaged lines go to warn. Throws FileError.
    std::vector<Application> LoadApplications(const JobWarning& warn) const;
    /// What became of each recorded application (open or answered); damaged lines go to warn.
    /// Throws FileError.
    ApplicationStates LoadApplicationStates(const JobWarning& warn) const;
    /// The slots pending in the recorded applications, their QSOs checked by the references
    /// (the granted credits among them), from the claims kept beside the applications file where
    /// they are current (application_claims_cache.h); damaged lines go to warn. Throws FileError.
    PendingSlots LoadPendingSlots(const CheckReferences& references, const JobWarning& warn) const;

    /// The check's references over the job's entities, Country list and today's date, with the
    /// granted credits and pending slots a command loaded (none: nothing granted or pending).
    CheckReferences References(const GrantedCredits* granted = nullptr,
                               const PendingSlots* pending = nullptr) const;
};

}  // namespace quillmark
