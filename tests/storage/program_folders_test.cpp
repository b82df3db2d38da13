#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "storage/program_folders.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

TEST(ChooseProgramFolder, AWritableExecutableFolderKeepsEverything) {
    TempFolder exe;
    TempFolder user;
    EXPECT_EQ(ChooseProgramFolder(exe.path(), exe.path(), user / "quillmark"), exe.path());
    EXPECT_FALSE(std::filesystem::exists(user / "quillmark"));
}

TEST(ChooseProgramFolder, AReadOnlyInstallUsesThePerUserFolderWithLinks) {
    TempFolder exe;
    TempFolder data;
    TempFolder user;
    data.Write("cty.dat", "shipped");
    data.Write("dxcc_adif.tnv", "table");
    test::MakeReadOnly(exe.path());
    const auto folder = user / "share" / "quillmark";
    std::filesystem::create_directories(folder);
    {
        // The user's own newer cty.dat wins over the shipped one.
        std::ofstream(folder / "cty.dat") << "mine";
    }
    EXPECT_EQ(ChooseProgramFolder(exe.path(), data.path(), folder), folder);
    EXPECT_EQ(user.Read("share/quillmark/cty.dat"), "mine");
    EXPECT_EQ(user.Read("share/quillmark/dxcc_adif.tnv"), "table");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dxcc_adif.tnv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "quillmark.chm"));
    // A second start changes nothing.
    EXPECT_EQ(ChooseProgramFolder(exe.path(), data.path(), folder), folder);
    EXPECT_EQ(user.Read("share/quillmark/dxcc_adif.tnv"), "table");
}

TEST(UserProgramFolder, FollowsTheXdgRulesAndNeedsAnAbsoluteHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    const std::vector<Case> cases = {
        {"/data", "/home/me", "/data/quillmark"},
        {nullptr, "/home/me", "/home/me/.local/share/quillmark"},
        {"", "/home/me", "/home/me/.local/share/quillmark"},
        {"relative/data", "/home/me", "/home/me/.local/share/quillmark"},  // ignored
        {"/data", nullptr, "/data/quillmark"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
        {"relative", "home/me", std::nullopt},
    };
    for (const auto& [xdg, home, folder] : cases) {
        EXPECT_EQ(UserProgramFolder(xdg, home), folder)
            << (xdg ? xdg : "(unset)") << " " << (home ? home : "(unset)");
    }
}

// Without HOME an installed program must not make its folder wherever it was started.
TEST(ChooseProgramFolder, AReadOnlyInstallWithoutAHomeIsRefused) {
    TempFolder exe;
    TempFolder data;
    test::MakeReadOnly(exe.path());
    try {
        ChooseProgramFolder(exe.path(), data.path(), std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("HOME is not set"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists("quillmark"));
}

}  // namespace
}  // namespace quillmark
