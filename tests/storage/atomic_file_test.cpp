// Where a write lands: through links to the real file, into FIFOs and devices as streams,
// never replacing what is not a plain file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "core/errors.h"
#include "storage/atomic_file.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

// Writes a single line through the same call that stores whole lists; the writer adds the CR LF
// that the tests expect after it.
void Rewrite(const std::filesystem::path& target, const std::string& line) {
    WriteLinesAtomically(target, std::vector<std::string>{line});
}

// Uses lstat, so a link is reported as a link and not as the file it leads to.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

TEST(AtomicWrite, ALinkStaysALinkAndItsTargetGetsTheData) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "synced");
    folder.Write("synced/qsl_1.tnv", "old\r\n");
    // A chain: an absolute link to a relative one.
    std::filesystem::create_symlink("synced/qsl_1.tnv", folder / "middle");
    // The path is qsl_1.tnv, then middle, then synced/qsl_1.tnv. The last step is relative and
    // must be resolved against the folder that holds the link, not the current one.
    std::filesystem::create_symlink(folder / "middle", folder / "qsl_1.tnv");

    // Renaming a new file over qsl_1.tnv itself would turn the link into a plain file and leave
    // the synced copy old, so the writer has to find the end of the chain first.
    Rewrite(folder / "qsl_1.tnv", "new");
    AppendToFile(folder / "qsl_1.tnv", "more\r\n");

    EXPECT_TRUE(std::filesystem::is_symlink(folder / "qsl_1.tnv"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "middle"));
    EXPECT_EQ(folder.Read("synced/qsl_1.tnv"), "new\r\nmore\r\n");
}

// Covers a link into a folder that does not exist and two links that lead to each other. Both must
// fail for rewriting and for appending, with the links left in place.
TEST(AtomicWrite, BrokenLinksAreErrorsThatNameTheirTarget) {
    TempFolder folder;
    std::filesystem::create_symlink(folder / "gone" / "list.tnv", folder / "dangling");
    std::filesystem::create_symlink("loop_b", folder / "loop_a");
    std::filesystem::create_symlink("loop_a", folder / "loop_b");
    for (const char* name : {"dangling", "loop_a"}) {
        try {
            Rewrite(folder / name, "x");
            // Reached only if the write did not throw.
            ADD_FAILURE() << name << " was written";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
        EXPECT_THROW(AppendToFile(folder / name, "x"), FileError) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / name));
    }
    try {
        Rewrite(folder / "dangling", "x");
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("gone/list.tnv"), std::string::npos)
            << error.what();
    }
    // The writer must not create the missing folder to make the link work.
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

TEST(AtomicWrite, AFifoIsWrittenAsAStreamAndStaysAFifo) {
    TempFolder folder;
    const auto fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The program's own readers refuse FIFOs, so the other end is read as a plain stream.
    auto reader = std::async(std::launch::async, [&] {
        // Opening a FIFO for reading waits until a writer opens the other end, so this has to run
        // in a thread of its own.
        std::ifstream in(fifo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    // The writer may only open the FIFO once the reader has it open.
    for (int tries = 0;; ++tries) {
        // A FileError here can simply mean that the reader is not there yet. With 2 ms between
        // tries, 500 tries give it about one second.
        try {
            Rewrite(fifo, "through the pipe");
            break;
        } catch (const FileError&) {
            ASSERT_LT(tries, 500) << "the reader never opened the FIFO";
            ::usleep(2000);
        }
    }
    // The reader collects until end of file, so this returns only once the writer has closed its
    // end.
    EXPECT_EQ(reader.get(), "through the pipe\r\n");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
}

TEST(AtomicWrite, ADeviceIsWrittenInPlaceAndAFullOneIsAnError) {
    Rewrite("/dev/null", "nothing");
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    // Linux answers writes to /dev/full with "no space left", which stands in for a full disk. The
    // mode checks show that neither device was replaced by a plain file.
    EXPECT_THROW(Rewrite("/dev/full", std::string(100000, 'x')), FileError);
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
}

TEST(AtomicWrite, DashIsStandardOutput) {
    TempFolder folder;
    const auto captured = folder / "stdout.txt";
    int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    // Standard output belongs to the whole test process, so it is saved here and put back before
    // the results are checked; otherwise failure messages would land in the captured file.
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(file, STDOUT_FILENO);
    Rewrite(std::string(kStandardOutputPath), "to the terminal");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(folder.Read("stdout.txt"), "to the terminal\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "-"));
}

TEST(AtomicWrite, TheRewrittenFileKeepsItsMode) {
    TempFolder folder;
    const auto path = folder.Write("qsl_2.tnv", "old\r\n");
    ::chmod(path.c_str(), 0640);
    Rewrite(path, "new");
    // The mask drops the file type and keeps the permission bits. A file from mkstemp starts as
    // 0600, so both the old mode 0640 and the 0644 of a new file have to be set on purpose.
    EXPECT_EQ(ModeOf(path) & 07777, 0640u);
    Rewrite(folder / "fresh.tnv", "new");
    EXPECT_EQ(ModeOf(folder / "fresh.tnv") & 07777, 0644u);
}

TEST(AtomicWrite, CommitSyncsTheNewFileThenItsFolder) {
    TempFolder folder;
    folder.Write("qsl_1.tnv", "old\r\n");
    std::vector<std::pair<bool, std::filesystem::path>> synced;  // folder or not, and which
    // The callback takes the place of the sync call: it notes what the descriptor refers to, then
    // does the real fsync so that Commit goes on as usual.
    AtomicTextWriter writer(folder / "qsl_1.tnv", [&synced](int fd) {
        struct stat info {};
        ::fstat(fd, &info);
        // On Linux this link leads to the path of an open descriptor, which tells which file or
        // folder is being synced.
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        synced.emplace_back(S_ISDIR(info.st_mode), std::filesystem::read_symlink(link));
        return ::fsync(fd);
    });
    writer.WriteLine("new");
    writer.Commit();

    // Syncing the data first keeps a crash from leaving the new name on a file without its
    // contents; syncing the folder makes the rename itself last.
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_FALSE(synced[0].first);  // the data, before the rename
    EXPECT_TRUE(synced[1].first);   // the folder that holds the new name, after it
    // The path read from /proc has its links resolved, so the expected one must be made canonical
    // too.
    EXPECT_EQ(synced[1].second, std::filesystem::canonical(folder.path()));
    EXPECT_EQ(folder.Read("qsl_1.tnv"), "new\r\n");
}

// A run as root (sudo) must leave the user's files the user's.
TEST(AtomicWrite, TheRewrittenFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TempFolder folder;
    const auto path = folder.Write("qsl_1.tnv", "old\r\n");
    // The two numbers differ from each other and from root's 0, so a swapped or forgotten owner or
    // group would show.
    ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
    ::chmod(path.c_str(), 0600);
    Rewrite(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 4321u);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(AtomicWrite, OnlyTheWritersOwnTemporaryNamesAreLeftovers) {
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {".qsl_1.tnv.quillmark-a1B2c3", true},
        {".quillmark.ini.quillmark-ZZZZZZ", true},
        {".qsl_1.tnv.quillmark-a1B2c", false},   // one character short
        {".qsl_1.tnv.quillmark-a1B2c$", false},  // not what mkstemp gives
        {"qsl_1.tnv.quillmark-a1B2c3", false},   // not hidden
        {"..quillmark-a1B2c3", false},           // no name inside
        {".bashrc.backup", false},
        {".qsl_1.tnv.a1B2c3", false},
    };
    TempFolder folder;
    // The same table drives both checks: the name test alone, then the real removal from a folder.
    for (const Case& c : cases) {
        EXPECT_EQ(IsWriterTemporaryName(c.name), c.leftover) << c.name;
        folder.Write(c.name, "x");
    }
    // A link or a folder of that name is not the writer's.
    std::filesystem::create_symlink(folder / ".bashrc.backup", folder / ".a.quillmark-LINK00");
    // LINK00 and DIR000 are six letters or digits, so these names do match the pattern; only the
    // kind of entry keeps them from being removed.
    std::filesystem::create_directory(folder / ".b.quillmark-DIR000");

    // Two is the number of table rows marked as leftovers.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.path()), 2u);
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.leftover) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ".a.quillmark-LINK00"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".b.quillmark-DIR000"));
}

// A caller that took an unreadable path for a missing file could start an empty list in its place,
// so the two answers are kept apart.
TEST(PathExists, PathsThatCannotBeLookedAtAreErrorsNotMissingFiles) {
    TempFolder folder;
    // The link leads to itself, so looking it up never reaches a file.
    std::filesystem::create_symlink("loop", folder / "loop");
    EXPECT_THROW(PathExists(folder / "loop"), FileError);
    // Linux file systems commonly allow 255 bytes in one name, so 300 is refused rather than not
    // found.
    EXPECT_THROW(PathExists(folder / std::string(300, 'n')), FileError);
    EXPECT_FALSE(PathExists(folder / "missing"));
    folder.Write("file", "");
    // Nothing can exist below a plain file, so this counts as missing and not as an error.
    EXPECT_FALSE(PathExists(folder / "file" / "below"));
    EXPECT_TRUE(PathExists(folder / "file"));
}

}  // namespace
}  // namespace quillmark
