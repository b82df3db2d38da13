#include "startup/program_start.h"
#include "storage/group_files.h"

#include <exception>

#include "core/errors.h"
#include "entities/entity_load.h"
#include "storage/atomic_file.h"
#include "storage/file_owner.h"
#include "storage/set_aside_move.h"
#include "storage/text_file.h"

namespace quillmark {
namespace {

constexpr const char* kTemplateMissingText =
    "DXCC_record_sheet.doc file not found!\nApplication will be terminated.";
constexpr const char* kGroupsUnreadableText =
    "\n\nThe program will end so that the QSO files are not overwritten.";

// The folder's lock comes first: nothing may be read for writing back while another program
// writes. With the lock held, what a killed writer left behind can go.
bool TakeLock(const std::filesystem::path& folder, ProgramStart& start) {
    start.lock.emplace(folder);
    switch (start.lock->state()) {
        case FolderLock::State::HeldElsewhere:
            start.messages.push_back({StartupMessageKind::Error, FolderBusyText(folder)});
            return false;
        case FolderLock::State::Unavailable:
            start.messages.push_back(
                {StartupMessageKind::Error, FolderUnlockableText(folder, start.lock->failure())});
            return false;
        case FolderLock::State::Held:
            RemoveLeftoverTemporaryFiles(folder);
            // A stored file linked elsewhere (a synced folder) is written beside its target.
            for (const char* name : kStoredFiles) {
                RemoveLeftoverTemporaryFilesOf(folder / name);
            }
            if (auto finished = FinishInterruptedSetAsideMove(folder)) {
                start.messages.push_back({StartupMessageKind::Warning, std::move(*finished)});
            }
            if (auto warning = OwnerChangeWarning(folder)) {
                start.messages.push_back({StartupMessageKind::Warning, std::move(*warning)});
            }
            return true;
        case FolderLock::State::NotNeeded:
            return true;  // nothing can be written here, so nothing of ours is left over
    }
    return true;
}

void CheckTemplate(const std::filesystem::path& folder, ProgramStart& start) {
    bool present = false;
    try {
        present = PathExists(folder / kTemplateFile);
    } catch (const FileError&) {
    }
    if (!present) {
        start.messages.push_back({StartupMessageKind::OpenError, kTemplateMissingText});
        start.mustEnd = true;
    }
}

bool LoadEntities(const std::filesystem::path& folder, ProgramStart& start) {
    EntityLoadResult loaded = LoadEntityTable(folder);
    if (!loaded.Succeeded()) {
        start.messages.push_back({StartupMessageKind::Error, loaded.errorMessage});
        return false;
    }
    start.entities = std::move(loaded.table);
    start.countries = std::move(loaded.countryList);
    for (std::string& warning : loaded.warnings) {
        start.messages.push_back({StartupMessageKind::Warning, std::move(warning)});
    }
    return true;
}

// A group that could not be read must not be written back in part by a later command, so
// the program ends instead of running on a half-loaded list.
bool LoadGroups(const std::filesystem::path& folder, ProgramStart& start) {
    try {
        for (std::string& message : LoadGroupFiles(folder, start.groups).messages) {
            start.messages.push_back({StartupMessageKind::Error, std::move(message)});
        }
        return true;
    } catch (const std::exception& error) {
        start.messages.push_back(
            {StartupMessageKind::Error, std::string(error.what()) + kGroupsUnreadableText});
        return false;
    }
}

}  // namespace

ProgramStart OpenProgramFolder(const std::filesystem::path& folder, const StartupNeeds& needs) {
    ProgramStart start;
    using Step = ProgramStart::Step;
    const auto stopAt = [&start](Step step) {
        start.mustEnd = true;
        start.stoppedAt = step;
        return std::move(start);
    };
    if (needs.lock && !TakeLock(folder, start)) {
        return stopAt(Step::Lock);
    }
    if (needs.templateFile) {
        CheckTemplate(folder, start);
    }
    if (needs.entities && !LoadEntities(folder, start)) {
        return stopAt(Step::Entities);
    }
    if (needs.settings) {
        start.settings = ReadSettings(folder);
    }
    if (needs.groups && !LoadGroups(folder, start)) {
        return stopAt(Step::Groups);
    }
    return start;
}

}  // namespace quillmark
