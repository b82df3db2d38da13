// Opening a program folder: the lock that keeps a second writer out, the order of the steps,
// and the messages a damaged folder gives instead of an abort.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <string>

#include "entities/entity_load.h"
#include "startup/program_start.h"
#include "storage/file_names.h"
#include "storage/folder_lock.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

void CopyDataFiles(const std::filesystem::path& to) {
    for (const char* name : {"cty.dat", "dxcc_adif.tnv", "DXCC_record_sheet.doc"}) {
        std::filesystem::copy_file(test::BuiltProgramFolder() / name, to / name);
    }
}

class ProgramStartTest : public ::testing::Test {
  protected:
    ProgramStartTest() { CopyDataFiles(folder.path()); }

    bool Exists(const char* name) const { return std::filesystem::exists(folder / name); }

    TempFolder folder;
};

TEST_F(ProgramStartTest, TheWindowsStartUpLoadsEverythingAndHoldsTheLock) {
    folder.Write("quillmark.ini", "[General]\r\nCall=W1AW\r\n");
    folder.Write("qsl_2.tnv", " 20M CW    08-01-02 K1ABC           United States\r\n");
    ProgramStart start = OpenProgramFolder(folder.path(), kWindowStartup);
    EXPECT_TRUE(start.messages.empty());
    EXPECT_FALSE(start.mustEnd);
    EXPECT_EQ(start.stoppedAt, ProgramStart::Step::None);
    ASSERT_TRUE(start.lock);
    EXPECT_EQ(start.lock->state(), FolderLock::State::Held);
    EXPECT_GT(start.entities.Count(), 300u);
    EXPECT_EQ(start.settings.callsign, "W1AW");
    EXPECT_EQ(start.groups.multiple.size(), 1u);
    EXPECT_TRUE(Exists("qsl_1.tnv"));
}

// A second program on the same folder reads and writes nothing, so neither can overwrite the
// other's QSOs; the lock goes with its holder.
TEST_F(ProgramStartTest, ABusyFolderStopsStartUpBeforeAnythingIsRead) {
    std::optional<ProgramStart> first = OpenProgramFolder(folder.path(), kWindowStartup);
    std::filesystem::remove(folder / "qsl_1.tnv");
    folder.Write(".qsl_2.tnv.quillmark-abc123", "the first program's rewrite");

    const ProgramStart second = OpenProgramFolder(folder.path(), kWindowStartup);
    EXPECT_TRUE(second.mustEnd);
    EXPECT_EQ(second.stoppedAt, ProgramStart::Step::Lock);
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.messages[0].kind, StartupMessageKind::Error);
    EXPECT_EQ(second.messages[0].text, FolderBusyText(folder.path()));
    EXPECT_NE(second.messages[0].text.find(folder.path().string()), std::string::npos);
    EXPECT_FALSE(Exists("qsl_1.tnv"));
    EXPECT_TRUE(Exists(".qsl_2.tnv.quillmark-abc123"));
    EXPECT_EQ(second.entities.Count(), 0u);

    // Readers take no lock and go on.
    EXPECT_FALSE(OpenProgramFolder(folder.path(), {.groups = true}).mustEnd);

    first.reset();
    EXPECT_FALSE(OpenProgramFolder(folder.path(), kWindowStartup).mustEnd);
}

TEST_F(ProgramStartTest, ALockHolderThatDiesLeavesNoStaleLock) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(folder.path());
        ::_exit(lock.state() == FolderLock::State::Held ? 0 : 1);  // no destructor runs
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::Held);
}

// A user who may not keep the owner of another user's files is told once, before writing.
TEST_F(ProgramStartTest, AWriterThatCannotKeepTheFilesOwnerSaysSoOnce) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user";
    }
    const auto single = folder.Write("qsl_1.tnv", "");
    ::chmod(single.c_str(), 0666);
    ::chmod(folder.path().c_str(), 0777);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(3);
        }
        const ProgramStart start = OpenProgramFolder(folder.path(), kWindowStartup);
        const bool told = start.messages.size() == 1 &&
                          start.messages[0].kind == StartupMessageKind::Warning &&
                          start.messages[0].text.starts_with("qsl_1.tnv in ") &&
                          start.messages[0].text.find("belongs to user 0") != std::string::npos;
        ::_exit(told && !start.mustEnd ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ProgramStartTest, LeftoversOfAKilledWriterGoOnlyUnderTheLock) {
    folder.Write(".qsl_1.tnv.quillmark-Kill01", "half a list");
    OpenProgramFolder(folder.path(), {.groups = true});
    EXPECT_TRUE(Exists(".qsl_1.tnv.quillmark-Kill01"));
    OpenProgramFolder(folder.path(), kWindowStartup);
    EXPECT_FALSE(Exists(".qsl_1.tnv.quillmark-Kill01"));
}

// A killed rewrite through a link leaves its temporary file beside the link's target; every
// stored file is cleaned up after the same rule.
TEST_F(ProgramStartTest, LeftoversBesideALinksTargetGoUnderTheLockAndNothingElseThere) {
    for (const char* name : kStoredFiles) {
        TempFolder synced;
        synced.Write(name, "");
        const std::string leftover = "." + std::string(name) + ".quillmark-Kill01";
        synced.Write(leftover, "half a file");
        synced.Write(".notes.txt.quillmark-Kill02", "another program's");
        std::filesystem::remove(folder / name);
        std::filesystem::create_symlink(synced / name, folder / name);
        OpenProgramFolder(folder.path(), {.groups = true});
        EXPECT_TRUE(std::filesystem::exists(synced / leftover)) << name;
        OpenProgramFolder(folder.path(), kWindowStartup);
        EXPECT_FALSE(std::filesystem::exists(synced / leftover)) << name;
        EXPECT_TRUE(std::filesystem::exists(synced / ".notes.txt.quillmark-Kill02")) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / name)) << name;
        std::filesystem::remove(folder / name);
    }
}

// A folder its user may write but not list (mode 0300) cannot be locked itself: the lock
// file alone, which anyone there may delete, must not pass for the lock.
TEST_F(ProgramStartTest, AFolderThatCannotBeListedIsNotWrittenWithoutItsLock) {
    const auto lockAs = [this](bool otherUser) {
        pid_t child = ::fork();
        if (child == 0) {
            if (otherUser && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(3);
            }
            const FolderLock lock(folder.path());
            ::_exit(lock.state() == FolderLock::State::Unavailable && lock.failure() == EACCES ? 0
                                                                                               : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const bool asRoot = ::geteuid() == 0;
    if (asRoot && ::chown(folder.path().c_str(), 65534, 65534) != 0) {
        FAIL() << "cannot give the folder away";
    }
    ::chmod(folder.path().c_str(), 0300);
    EXPECT_EQ(lockAs(asRoot), 0);
}

TEST_F(ProgramStartTest, AMissingTemplateIsToldFirstAndAMissingCtyStopsStartUp) {
    std::filesystem::remove(folder / "DXCC_record_sheet.doc");
    std::filesystem::remove(folder / "cty.dat");
    const ProgramStart start = OpenProgramFolder(folder.path(), kWindowStartup);
    ASSERT_EQ(start.messages.size(), 2u);
    EXPECT_EQ(start.messages[0].kind, StartupMessageKind::OpenError);
    EXPECT_EQ(start.messages[0].text,
              "DXCC_record_sheet.doc file not found!\nApplication will be terminated.");
    EXPECT_EQ(start.messages[1].text, MissingCtyMessage());
    EXPECT_EQ(start.stoppedAt, ProgramStart::Step::Entities);
    EXPECT_FALSE(Exists("qsl_1.tnv"));
}

// However many lines cannot be loaded, the user sees one short message.
TEST_F(ProgramStartTest, UnloadableLinesGiveOneShortMessage) {
    std::string junk;
    for (int i = 0; i < 1000; ++i) {
        junk += "junk line " + std::to_string(i) + std::string(5000, 'x') + "\r\n";
    }
    folder.Write("qsl_1.tnv", " 20M CW    08-01-02 K1ABC           United States\r\n\r\n" + junk);
    const ProgramStart start = OpenProgramFolder(folder.path(), kWindowStartup);
    ASSERT_EQ(start.messages.size(), 1u);
    const std::string& text = start.messages[0].text;
    EXPECT_LT(text.size(), 1000u) << text;
    EXPECT_EQ(text.rfind("1000 lines of qsl_1.tnv could not be loaded:", 0), 0u) << text;
    EXPECT_NE(text.find("Line 3: 'jun' is not a valid integer value in \"junk line 0xxx"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Line 7: "), std::string::npos) << text;
    EXPECT_EQ(text.find("Line 8: "), std::string::npos) << text;
    // Not "are kept": the file of rejected lines is made when the list is next saved.
    EXPECT_NE(text.find("They will be kept in qsl_1_rejected.tnv when qsl_1.tnv is next saved."),
              std::string::npos)
        << text;
    EXPECT_FALSE(Exists("qsl_1_rejected.tnv"));
    EXPECT_FALSE(start.mustEnd);
    EXPECT_EQ(start.groups.single.size(), 1u);
    EXPECT_EQ(start.groups.unloadableSingleLines.size(), 1000u);
}

// What the file system refuses becomes a message and the end of the program, never an abort
// and never an empty list written over the real one.
TEST_F(ProgramStartTest, FilesThatCannotBeLookedAtEndTheProgramWithAMessage) {
    for (const char* name : {"qsl_1.tnv", "qsl_2.tnv", "quillmark.ini", "cty.dat"}) {
        SCOPED_TRACE(name);
        TempFolder loops;
        CopyDataFiles(loops.path());
        std::filesystem::remove(loops / name);
        std::filesystem::create_symlink(name, loops / name);
        const ProgramStart start = OpenProgramFolder(loops.path(), kWindowStartup);
        EXPECT_TRUE(std::filesystem::is_symlink(loops / name));
        if (std::string(name) == "quillmark.ini") {
            EXPECT_FALSE(start.mustEnd);  // unreadable settings leave the defaults
            EXPECT_EQ(start.settings.colour1, kDefaultColour1);
            continue;
        }
        EXPECT_TRUE(start.mustEnd);
        ASSERT_FALSE(start.messages.empty());
        EXPECT_NE(start.messages.back().text.find(name), std::string::npos)
            << start.messages.back().text;
    }
    const ProgramStart tooLong = OpenProgramFolder(folder / std::string(300, 'd'), kWindowStartup);
    EXPECT_TRUE(tooLong.mustEnd);
    EXPECT_FALSE(tooLong.messages.empty());
}

}  // namespace
}  // namespace quillmark
