// The command line on a folder that another program uses, on a damaged folder, and with an
// output that cannot take what it prints.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <streambuf>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "storage/folder_lock.h"
#include "support/temp_folder.h"

namespace quillmark::cli {
namespace {

using test::TempFolder;

std::string FiveRecordLog(char letter) {
    std::string log = "<EOH>\n";
    for (int i = 0; i < 5; ++i) {
        log += "<QSO_DATE:8>20200519<CALL:5>K" + std::string(1, letter) + std::to_string(i) +
               "AB<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\n";
    }
    return log;
}

class CliFolder : public ::testing::Test {
  protected:
    CliFolder() {
        for (const char* name : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(test::SourceDataFolder() / name, folder / name);
        }
    }

    size_t StoredLines() const {
        const std::string text = folder.Read("qsl_1.tnv");
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    TempFolder folder;
    TempFolder logs;
};

TEST_F(CliFolder, AnImportOnABusyFolderEndsAtOnceAndTouchesNothing) {
    folder.Write("qsl_1.tnv", "");
    const auto log = logs.Write("log.adi", FiveRecordLog('A'));
    FolderLock window(folder.path());
    ASSERT_EQ(window.state(), FolderLock::State::Held);

    const CliRun run = RunCommand(folder.path(), {"import", log.string()});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, FolderBusyText(folder.path()) + "\n");
    EXPECT_NE(run.err.find("Another Quillmark program"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(logs / "log_bad.txt"));
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "");

    // Reading commands go on beside the window.
    EXPECT_EQ(RunCommand(folder.path(), {"list", "single"}).status, kSuccess);
}

// What may have become of the lock file: the folder's lock must hold whatever it is.
enum class LockFileCase { AsMade, DanglingLink, Unreadable, DeletedMidRun };

std::string LockFileCaseName(const ::testing::TestParamInfo<LockFileCase>& info) {
    constexpr const char* kNames[] = {"AsMade", "DanglingLink", "Unreadable", "DeletedMidRun"};
    return kNames[static_cast<int>(info.param)];
}

class ConcurrentImports : public CliFolder, public ::testing::WithParamInterface<LockFileCase> {
  protected:
    // A root-owned 0600 lock file, as a sudo run leaves it: root opens any file, so the
    // importers then run as nobody in a folder everyone may write.
    void PrepareLockFile() {
        const auto lock = folder / "quillmark.lock";
        if (GetParam() == LockFileCase::DanglingLink) {
            std::filesystem::create_symlink(folder / "gone" / "quillmark.lock", lock);
        }
        if (GetParam() == LockFileCase::Unreadable) {
            folder.Write("quillmark.lock", "");
            ::chmod(lock.c_str(), 0);
            dropToNobody_ = ::geteuid() == 0;
            ::chmod(folder.path().c_str(), 0777);
            ::chmod(logs.path().c_str(), 0777);
        }
    }

    pid_t StartImport(const std::filesystem::path& log) const {
        pid_t child = ::fork();
        if (child == 0) {
            if (dropToNobody_ && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(3);
            }
            const CliRun run = RunCommand(folder.path(), {"import", log.string()});
            ::_exit(run.status == kSuccess && run.out == "5 records were added to the list.\n" ? 0
                    : run.status == kFailure                                                   ? 1
                                                                                               : 2);
        }
        return child;
    }

    // Deletes the lock file again and again until it is stopped.
    pid_t StartDeleter() const {
        pid_t child = ::fork();
        if (child == 0) {
            for (;;) {
                ::unlink((folder / "quillmark.lock").c_str());
            }
        }
        return child;
    }

    bool dropToNobody_ = false;
};

// Two imports started together: one may be turned away, but every QSO a run reports as added
// is in the file afterwards.
TEST_P(ConcurrentImports, NeverLoseAQsoTheyReported) {
    PrepareLockFile();
    const auto first = logs.Write("a.adi", FiveRecordLog('A'));
    const auto second = logs.Write("b.adi", FiveRecordLog('B'));
    size_t reported = 0;
    for (int round = 0; round < 20; ++round) {
        const pid_t deleter = GetParam() == LockFileCase::DeletedMidRun ? StartDeleter() : -1;
        std::vector<pid_t> children = {StartImport(first), StartImport(second)};
        for (pid_t child : children) {
            ASSERT_GT(child, 0);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << status;
            reported += WEXITSTATUS(status) == 0 ? 5 : 0;
        }
        if (deleter > 0) {
            ::kill(deleter, SIGKILL);
            ::waitpid(deleter, nullptr, 0);
        }
        ASSERT_EQ(StoredLines(), reported) << "round " << round;
    }
    EXPECT_GE(reported, 100u);
}

INSTANTIATE_TEST_SUITE_P(LockFile, ConcurrentImports,
                         ::testing::Values(LockFileCase::AsMade, LockFileCase::DanglingLink,
                                           LockFileCase::Unreadable, LockFileCase::DeletedMidRun),
                         LockFileCaseName);

// What a killed import left beside the log goes at the next import of that log.
TEST_F(CliFolder, AnImportRemovesWhatAKilledImportLeftBesideTheLog) {
    const auto log = logs.Write("log.adi", FiveRecordLog('A'));
    logs.Write(".log_bad.txt.quillmark-Kill01", "half a bad-records file");
    logs.Write(".other_bad.txt.quillmark-Kill02", "another log's");
    EXPECT_EQ(RunCommand(folder.path(), {"import", log.string()}).status, kSuccess);
    EXPECT_FALSE(std::filesystem::exists(logs / ".log_bad.txt.quillmark-Kill01"));
    EXPECT_TRUE(std::filesystem::exists(logs / ".other_bad.txt.quillmark-Kill02"));
}

// A window holds the lock; deleting its lock file must not let an import in beside it.
TEST_F(CliFolder, ALockFileDeletedUnderAWindowStillKeepsImportsOut) {
    const auto log = logs.Write("log.adi", FiveRecordLog('A'));
    FolderLock window(folder.path());
    ASSERT_EQ(window.state(), FolderLock::State::Held);
    std::filesystem::remove(folder / "quillmark.lock");

    const CliRun run = RunCommand(folder.path(), {"import", log.string()});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, FolderBusyText(folder.path()) + "\n");
}

// A damaged folder gives every command a message and status 1, never an abort.
TEST_F(CliFolder, FilesThatCannotBeLookedAtAreMessagesNotAborts) {
    const auto log = logs.Write("log.adi", FiveRecordLog('A'));
    const std::vector<std::vector<std::string>> commands = {
        {"list", "single"}, {"list", "multiple"}, {"import", log.string()},
        {"sheet", "text"},  {"lookup", "W1AW"},
    };
    for (const char* name : {"qsl_1.tnv", "qsl_2.tnv", "cty.dat"}) {
        TempFolder loops;
        for (const char* data : {"cty.dat", "dxcc_adif.tnv"}) {
            std::filesystem::copy_file(folder / data, loops / data);
        }
        std::filesystem::remove(loops / name);
        std::filesystem::create_symlink(name, loops / name);
        for (const auto& command : commands) {
            const CliRun run = RunCommand(loops.path(), command);
            const bool usesTheFile = (std::string(name) == "cty.dat") ==
                                     (command[0] == "lookup" || command[0] == "import");
            if (usesTheFile || command[0] == "import") {
                EXPECT_EQ(run.status, kFailure) << name << " " << command[0];
                EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
            }
        }
        EXPECT_TRUE(std::filesystem::is_symlink(loops / name));
    }
    const std::string longFolder = (folder / std::string(300, 'd')).string();
    for (const auto& command : commands) {
        std::vector<std::string> arguments = {"--dir", longFolder};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const CliRun run = RunCommand(folder.path(), arguments);
        EXPECT_EQ(run.status, kFailure) << command[0];
        EXPECT_NE(run.err.find("File name too long"), std::string::npos) << run.err;
    }
}

// A stored file made a FIFO: every command that reads it says so at once instead of waiting
// for a writer that never comes. The settings read as defaults, as an unreadable file does.
TEST_F(CliFolder, StoredFilesThatAreFifosAreRefusedWithoutWaiting) {
    folder.Write("qsl_2.tnv", "");
    struct Case {
        std::vector<std::string> command;
        std::string reads;  // the stored files it needs, besides the settings
    };
    const std::vector<Case> cases = {{{"list", "single"}, "qsl_1.tnv"},
                                     {{"progress"}, "qsl_1.tnv granted_credits.tnv"},
                                     {{"credits", "list"}, "granted_credits.tnv"},
                                     {{"check"}, "qsl_1.tnv granted_credits.tnv"},
                                     {{"sheet", "text"}, "qsl_1.tnv"}};
    for (const char* name : {"qsl_1.tnv", "granted_credits.tnv", "quillmark.ini"}) {
        for (const char* other : {"qsl_1.tnv", "granted_credits.tnv", "quillmark.ini"}) {
            std::filesystem::remove(folder / other);
        }
        folder.Write("qsl_1.tnv", "");
        std::filesystem::remove(folder / name);
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0644), 0);
        for (const auto& [command, reads] : cases) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::alarm(20);  // a hang ends the child by a signal, and the test fails
                const CliRun run = RunCommand(folder.path(), command);
                const bool refused = run.status != kSuccess &&
                                     run.err.find(name) != std::string::npos &&
                                     run.err.find("not a regular file") != std::string::npos;
                ::_exit((reads.find(name) != std::string::npos) == refused ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << name << " " << command[0] << " status " << status;
        }
        EXPECT_TRUE(std::filesystem::is_fifo(folder / name));
    }
}

// A folder the user may not enter: root enters every folder, so the check runs as nobody.
TEST_F(CliFolder, AFolderThatMayNotBeEnteredIsAMessageNotAnAbort) {
    const auto closed = folder / "closed";
    std::filesystem::create_directory(closed);
    ::chmod(closed.c_str(), 0700);
    const auto log = logs.Write("log.adi", FiveRecordLog('A'));
    ::chmod(logs.path().c_str(), 0777);
    ::chmod(log.c_str(), 0644);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        if (::geteuid() != 0) {
            ::chmod(closed.c_str(), 0);  // a folder of our own: take the access away
        }
        int failures = 0;
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {"list", "single"}, {"import", log.string()}, {"sheet", "text"}}) {
            std::vector<std::string> arguments = {"--dir", closed.string()};
            arguments.insert(arguments.end(), command.begin(), command.end());
            const CliRun run = RunCommand(folder.path(), arguments);
            failures +=
                run.status == kFailure && run.err.find("Permission denied") != std::string::npos;
        }
        ::_exit(failures == 3 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(closed.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status)) << "the commands aborted";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A stream buffer that takes nothing, like a full disk behind standard output.
class RefusingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CliFolder, EveryCommandFailsWhenItsOutputCannotBeWritten) {
    folder.Write("qsl_1.tnv", " 20M CW    08-01-02 K1ABC           United States\r\n");
    folder.Write("qsl_2.tnv", "");
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"list", "single"}, {"lookup", "W1AW"}, {"sheet", "text"}, {"--version"}}) {
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunCli(command, folder.path(), in, out, err, quillmark::SystemClock()), kFailure)
            << command[0];
        EXPECT_NE(err.str().find("standard output could not be written"), std::string::npos)
            << err.str();
    }
}

// "check" says 1 for the errors it finds, so its own failures have a status of their own:
// a script must not take a cut report or an unreadable folder for a finding.
TEST_F(CliFolder, CheckTellsItsFailuresFromItsFindings) {
    folder.Write("qsl_1.tnv", " 20M CW    08-02-30 K1ABC           United States\r\n");
    folder.Write("qsl_2.tnv", "");
    EXPECT_EQ(RunCommand(folder.path(), {"check"}).status, kFailure);
    EXPECT_EQ(RunCommand(folder.path(), {"check", "--bad"}).status, kUsageError);
    for (bool findsAnError : {true, false}) {
        if (!findsAnError) {
            folder.Write("qsl_1.tnv", "");
        }
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunCli({"check"}, folder.path(), in, out, err, quillmark::SystemClock()),
                  kCheckFailed)
            << findsAnError;
        EXPECT_NE(err.str().find("standard output could not be written"), std::string::npos);
    }
    const CliRun unreadable = RunCommand(folder / "missing", {"check"});
    EXPECT_EQ(unreadable.status, kCheckFailed) << unreadable.err;
}

// Runs the built quillmark-cli with its standard output and error on the given files, its
// files allowed to grow to `fileSizeLimit` bytes (ulimit -f) where given; gives its exit
// status, or -1 when it did not exit by itself.
int RunProgram(const std::vector<std::string>& arguments, const std::string& outPath,
               const std::string& errPath, rlim_t fileSizeLimit = RLIM_INFINITY) {
    const std::string program = (test::BuiltProgramFolder() / "quillmark-cli").string();
    pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(126);
        }
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CliFolder, TheProgramReportsAFullDiskBehindItsOutput) {
    folder.Write("qsl_1.tnv", " 20M CW    08-01-02 K1ABC           United States\r\n");
    const std::string errors = (logs / "err.txt").string();
    EXPECT_EQ(RunProgram({"--dir", folder.path().string(), "list", "single"}, "/dev/full", errors),
              kFailure);
    EXPECT_NE(logs.Read("err.txt").find("No space left on device"), std::string::npos)
        << logs.Read("err.txt");

    // A list far longer than the output buffer fails at an early write, not at the last
    // flush: the reason must still be told. "check" fails with its own status.
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        many += " 20M CW    08-01-02 K1ABC           United States\r\n";
    }
    folder.Write("qsl_1.tnv", many);
    folder.Write("qsl_2.tnv", "");
    EXPECT_EQ(RunProgram({"--dir", folder.path().string(), "list", "single"}, "/dev/full", errors),
              kFailure);
    EXPECT_NE(logs.Read("err.txt").find("could not be written: No space left on device"),
              std::string::npos)
        << logs.Read("err.txt");
    EXPECT_EQ(RunProgram({"--dir", folder.path().string(), "check"}, "/dev/full", errors),
              kCheckFailed);
    EXPECT_NE(logs.Read("err.txt").find("could not be written: No space left on device"),
              std::string::npos)
        << logs.Read("err.txt");
}

// Under ulimit -f the program meets SIGXFSZ at the first write past the limit, with its
// default action of killing the process; it must instead say why and clean up.
TEST_F(CliFolder, AWritePastTheFileSizeLimitIsAMessageNotAKill) {
    std::string many;
    for (int i = 0; i < 200; ++i) {
        many += " 20M CW    08-01-02 K1ABC           United States\r\n";
    }
    folder.Write("qsl_1.tnv", many);
    folder.Write("qsl_2.tnv", "");
    const std::string errors = (logs / "err.txt").string();
    EXPECT_EQ(RunProgram({"--dir", folder.path().string(), "sheet", "pdf", "--call", "W1AW",
                          "--out", (folder / "sheets.pdf").string()},
                         (logs / "out.txt").string(), errors, 4096),
              kFailure);
    EXPECT_NE(logs.Read("err.txt").find("File too large"), std::string::npos)
        << logs.Read("err.txt");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".quillmark-"), std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(folder.Read("qsl_1.tnv"), many);
}

TEST_F(CliFolder, ADashWritesTheSheetsToStandardOutput) {
    folder.Write("qsl_1.tnv", " 20M CW    08-01-02 K1ABC           United States\r\n");
    EXPECT_EQ(RunProgram({"--dir", folder.path().string(), "sheet", "pdf", "--out", "-"},
                         (logs / "out.pdf").string(), (logs / "err.txt").string()),
              kSuccess)
        << logs.Read("err.txt");
    EXPECT_EQ(logs.Read("out.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(logs.Read("err.txt"), "Wrote 1 page(s) to -\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "-"));
}

TEST_F(CliFolder, SheetOutputsGoThroughLinksAndIntoDevicesWithoutReplacingThem) {
    folder.Write("qsl_1.tnv", " 20M CW    08-01-02 K1ABC           United States\r\n");
    std::filesystem::create_directory(logs / "synced");
    logs.Write("synced/sheets.pdf", "last week's sheets");
    std::filesystem::create_symlink(logs / "synced" / "sheets.pdf", logs / "sheets.pdf");
    const CliRun linked =
        RunCommand(folder.path(), {"sheet", "pdf", "--out", (logs / "sheets.pdf").string()});
    EXPECT_EQ(linked.status, kSuccess) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(logs / "sheets.pdf"));
    EXPECT_EQ(logs.Read("synced/sheets.pdf").rfind("%PDF-", 0), 0u);

    const CliRun device = RunCommand(folder.path(), {"sheet", "pdf", "--out", "/dev/null"});
    EXPECT_EQ(device.status, kSuccess) << device.err;
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    const CliRun full = RunCommand(folder.path(), {"sheet", "pdf", "--out", "/dev/full"});
    EXPECT_EQ(full.status, kFailure);
    EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
}  // namespace quillmark::cli
