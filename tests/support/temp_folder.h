#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmark::test {

/// A fresh folder under the system's temporary folder, removed with everything in it when
/// the object goes (write bits are restored first, so read-only test files go too).
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    /// Writes bytes as the whole content of a file in the folder and gives its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    /// The whole content of a file in the folder ("" when it is missing).
    std::string Read(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

/// Removes every write bit of a file or folder (the program treats that as read-only).
void MakeReadOnly(const std::filesystem::path& path);

/// Where the source tree's data/ folder and the built program folder are.
std::filesystem::path SourceDataFolder();
std::filesystem::path BuiltProgramFolder();
/// The logs written by other logging programs, kept in the tests' data.
std::filesystem::path RealDataFolder();

}  // namespace quillmark::test
