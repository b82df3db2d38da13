#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/qso_groups.h"
#include "entities/entity_table.h"
#include "storage/file_names.h"
#include "storage/folder_lock.h"
#include "storage/settings.h"

namespace quillmark {

/// What a program needs of its folder at start-up; the window needs everything, each
/// command-line command only what it uses.
struct StartupNeeds {
    bool lock = false;          // the folder lock, for a program that writes the folder's files
    bool templateFile = false;  // the check for the mail-merge template
    bool entities = false;      // the entity table and the Country list
    bool settings = false;      // quillmark.ini
    bool groups = false;        // both group files
};

/// Everything the window's start-up does.
inline constexpr StartupNeeds kWindowStartup{true, true, true, true, true};

/// How a start-up message is shown: the box's caption and icon, or a line on standard error.
enum class StartupMessageKind {
    OpenError,  // "Open Error", no icon: the missing template
    Error,      // "Error", error icon
    Warning,    // "Information", warning icon: the program goes on
};

struct StartupMessage {
    StartupMessageKind kind;
    std::string text;
};

/// A program folder opened for a run, and what its start-up found worth telling the user.
struct ProgramStart {
    std::optional<FolderLock> lock;  // held to the end of the run when asked for
    EntityTable entities;
    CountryList countries{kUnknownEntity};
    Settings settings;
    QsoGroups groups;
    /// In the order they arose; show them all, then end the program when mustEnd is set.
    std::vector<StartupMessage> messages;
    /// A required file is missing, the folder is in use, or a group could not be read: the
    /// program must end without using or writing anything.
    bool mustEnd = false;
    /// Where start-up stopped; what comes after that step is left empty or at its default.
    enum class Step { None, Lock, Entities, Groups } stoppedAt = Step::None;
};

/// Opens a program folder in the window's start-up order: the folder lock (then the leftovers
/// of a killed writer are removed), the template check, the entity table, the settings and
/// both groups. A busy folder, a missing data file or an unreadable group stops start-up at
/// that step; the missing template does not (the program still ends). Never throws.
ProgramStart OpenProgramFolder(const std::filesystem::path& folder, const StartupNeeds& needs);

}  // namespace quillmark
