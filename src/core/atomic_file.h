#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillmark {

/// Writes a file through a temporary file in the same folder that is renamed over the target
/// on Commit(), so a crash or a full disk mid-write leaves the old file whole. Without a
/// successful Commit() the temporary file is removed and the target is untouched.
/// Every failure throws FileError naming the target.
class AtomicTextWriter {
  public:
    explicit AtomicTextWriter(std::filesystem::path target);
    ~AtomicTextWriter();
    AtomicTextWriter(const AtomicTextWriter&) = delete;
    AtomicTextWriter& operator=(const AtomicTextWriter&) = delete;

    void Write(std::string_view bytes);
    /// Writes the line followed by CR LF.
    void WriteLine(std::string_view line);
    /// Flushes the data to disk and puts the new file in the target's place.
    void Commit();

  private:
    void Flush();
    [[noreturn]] void Fail(int errnoValue);

    std::filesystem::path target_;
    std::string tempPath_;
    int fd_ = -1;
    std::string buffer_;
};

/// Writes the lines (each followed by CR LF) as the whole new content of target, atomically.
template <typename Lines>
void WriteLinesAtomically(const std::filesystem::path& target, const Lines& lines) {
    AtomicTextWriter writer(target);
    for (const auto& line : lines) {
        writer.WriteLine(line);
    }
    writer.Commit();
}

/// Appends bytes to a file, creating it when missing. A failed write cuts the file back to
/// its old length, so no half-written line stays behind. Throws FileError.
void AppendToFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace quillmark
