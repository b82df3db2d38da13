// Where the installed window keeps the user's files, and that it never makes them in the
// folder it was started from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/errors.h"
#include "program_folder.h"
#include "support/temp_folder.h"

namespace {

using quillmark::test::TempFolder;

// Sets or unsets a variable for one test and puts it back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Works in a folder of its own for one test.
class ScopedWorkingFolder {
  public:
    explicit ScopedWorkingFolder(const std::filesystem::path& folder)
        : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

TEST(ProgramFolderBeside, AnInstallWithoutHomeIsRefusedWithTheCommandLinesWords) {
    TempFolder installed;
    TempFolder startedIn;
    const auto bin = installed / "usr" / "bin";
    std::filesystem::create_directories(bin);
    quillmark::test::MakeReadOnly(bin);
    ScopedVariable home("HOME", nullptr);
    ScopedVariable dataHome("XDG_DATA_HOME", "relative/share");  // ignored, as the XDG rules say
    ScopedWorkingFolder working(startedIn.path());
    try {
        ProgramFolderBeside(bin);
        ADD_FAILURE() << "no error";
    } catch (const quillmark::FileError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("HOME is not set"), std::string::npos) << text;
        EXPECT_EQ(text.find("--dir"), std::string::npos) << "the window has no --dir: " << text;
    }
    EXPECT_TRUE(std::filesystem::is_empty(startedIn.path()));
}

TEST(ProgramFolderBeside, AnInstallKeepsTheFilesInTheUsersDataFolder) {
    TempFolder installed;
    TempFolder user;
    const auto bin = installed / "usr" / "bin";
    std::filesystem::create_directories(bin);
    quillmark::test::MakeReadOnly(bin);
    ScopedVariable home("HOME", user.path().c_str());
    ScopedVariable dataHome("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ProgramFolderBeside(bin), user / ".local" / "share" / "quillmark");
    EXPECT_TRUE(std::filesystem::is_directory(user / ".local" / "share" / "quillmark"));
}

}  // namespace
