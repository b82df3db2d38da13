#include <gtest/gtest.h>

#include <fstream>

#include "core/program_folders.h"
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

}  // namespace
}  // namespace quillmark
