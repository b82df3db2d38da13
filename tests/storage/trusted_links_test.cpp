// A run as root (or in another user's folder) never follows a link someone else planted, and
// what it makes in a user's folder stays the user's.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "storage/atomic_file.h"
#include "storage/text_file.h"
#include "storage/trusted_links.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

mode_t PermissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

struct FileUse {
    const char* name;
    std::function<void(const std::filesystem::path&)> use;
};

const std::vector<FileUse>& EveryUse() {
    static const std::vector<FileUse> uses = {
        {"read", [](const auto& path) { ReadWholeFile(path); }},
        {"read by line", [](const auto& path) { ForEachFileLine(path, [](std::string_view) {}); }},
        {"rewrite",
         [](const auto& path) { WriteLinesAtomically(path, std::vector<std::string>{"QSO"}); }},
        {"append", [](const auto& path) { AppendToFile(path, "QSO\r\n"); }},
    };
    return uses;
}

TEST(TrustedLinks, ALinkAnotherUserPlantedIsNeitherReadNorWritten) {
    if (!test::MayGiveFilesAway()) {
        GTEST_SKIP() << "only root can plant a link owned by another user";
    }
    TempFolder folder;
    const std::filesystem::path secret = folder.Write("secret", "root only\r\n");
    ::chmod(secret.c_str(), 0600);
    std::filesystem::create_directory(folder / "real");
    test::PlantLinkOfOtherUser(secret, folder / "qsl_1.tnv");
    test::PlantLinkOfOtherUser(folder / "real", folder / "linked");
    folder.Write("real/qsl_1.tnv", "mine\r\n");

    // The planted link may stand last or as a folder on the way.
    for (const char* name : {"qsl_1.tnv", "linked/qsl_1.tnv"}) {
        for (const FileUse& use : EveryUse()) {
            try {
                use.use(folder / name);
                ADD_FAILURE() << use.name << " " << name << " followed the planted link";
            } catch (const FileError& error) {
                const std::string text = error.what();
                EXPECT_NE(text.find("owned by user " + std::to_string(test::kOtherUser)),
                          std::string::npos)
                    << text;
            }
        }
    }
    EXPECT_EQ(folder.Read("secret"), "root only\r\n");
    EXPECT_EQ(folder.Read("real/qsl_1.tnv"), "mine\r\n");
    EXPECT_EQ(PermissionsOf(secret), 0600u);
}

TEST(TrustedLinks, TheRunningUsersOwnLinksAreFollowed) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "disk/lists");
    folder.Write("disk/lists/qsl_1.tnv", "old\r\n");
    std::filesystem::create_symlink("disk/lists", folder / "lists");
    std::filesystem::create_symlink("lists/../lists/./qsl_1.tnv", folder / "qsl_1.tnv");

    for (const FileUse& use : EveryUse()) {
        EXPECT_NO_THROW(use.use(folder / "qsl_1.tnv")) << use.name;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "qsl_1.tnv"));
    EXPECT_EQ(folder.Read("disk/lists/qsl_1.tnv"), "QSO\r\nQSO\r\n");
    EXPECT_EQ(ResolveTrustedPath(folder / "qsl_1.tnv"), folder / "disk/lists/qsl_1.tnv");
    EXPECT_EQ(ResolveTrustedPath(folder / "lists/../new.tnv"), folder / "disk/new.tnv");
}

TEST(NewFiles, ARunAsRootInAUsersFolderMakesTheUsersFilesNoWiderThanTheirSource) {
    if (!test::MayGiveFilesAway()) {
        GTEST_SKIP() << "only root can make files for another user";
    }
    TempFolder folder;
    test::GiveToOtherUser(folder.path());
    const std::filesystem::path source = folder.Write("qsl_1.tnv", "QSO\r\n");
    ::chmod(source.c_str(), 0600);

    WriteLinesAtomically(folder / "temp.tnv", std::vector<std::string>{"page"});
    AppendToFile(folder / "qsl_1_rejected.tnv", "QSO\r\n", source);
    AtomicTextWriter aside(folder / "qsl_1_set_aside.tnv");
    aside.NoWiderThan(source);
    aside.WriteLine("QSO");
    aside.Commit();

    for (const char* name : {"temp.tnv", "qsl_1_rejected.tnv", "qsl_1_set_aside.tnv"}) {
        EXPECT_EQ(test::OwnerOf(folder / name), test::kOtherUser) << name;
    }
    EXPECT_EQ(PermissionsOf(folder / "temp.tnv"), 0644u);
    EXPECT_EQ(PermissionsOf(folder / "qsl_1_rejected.tnv"), 0600u);
    EXPECT_EQ(PermissionsOf(folder / "qsl_1_set_aside.tnv"), 0600u);
}

}  // namespace
}  // namespace quillmark
