#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillmark {

/// The path that stands for standard output wherever the writer below is given a target.
inline constexpr std::string_view kStandardOutputPath = "-";

/// Writes a file through a temporary file in the same folder that is renamed over the target
/// on Commit(), so a crash or a full disk mid-write leaves the old file whole. The new file
/// keeps the old one's mode, and its owner and group where the process may set them. Without a
/// successful Commit() the temporary file is removed and the target is untouched.
/// A symbolic link is followed to the file it names, which gets the data, so the link stays a
/// link; only links the process may follow are (see MayFollowLinkOwnedBy). A new file is made
/// rw-r--r--, and the folder owner's when the process runs as root; a target that is not a regular
/// file (a FIFO, a device) or "-" (standard output) is written as a stream, never replaced. Every
/// failure throws FileError naming the target.
class AtomicTextWriter {
  public:
    /// Flushes an open file or folder to disk as fsync does, and answers as it does; tests
    /// pass one that records what was synced.
    using SyncFunction = std::function<int(int fd)>;

    explicit AtomicTextWriter(std::filesystem::path target, SyncFunction sync = ::fsync);
    ~AtomicTextWriter();
    AtomicTextWriter(const AtomicTextWriter&) = delete;
    AtomicTextWriter& operator=(const AtomicTextWriter&) = delete;

    /// A file this writer makes anew gets no wider permissions than `source`, the file whose
    /// lines it holds; a file that existed keeps its own.
    void NoWiderThan(const std::filesystem::path& source);

    void Write(std::string_view bytes);
    /// Writes the line followed by CR LF.
    void WriteLine(std::string_view line);
    /// Flushes the data to disk and puts the new file in the target's place.
    void Commit();

  private:
    void OpenTemporaryFile();
    void OpenStream();
    void Flush();
    [[noreturn]] void Fail(int errnoValue);

    std::filesystem::path target_;    // as the caller named it, for messages
    std::filesystem::path resolved_;  // the file that gets the data, links followed
    std::string tempPath_;
    int fd_ = -1;
    bool streaming_ = false;
    bool newFile_ = false;
    std::string buffer_;
    SyncFunction sync_;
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

/// Appends bytes to a file, creating it when missing (with no wider permissions than
/// `madeFrom`, where given). A failed write cuts the file back to its old length, so no
/// half-written line stays behind. Links are followed as above. Throws FileError.
void AppendToFile(const std::filesystem::path& target, std::string_view bytes,
                  const std::filesystem::path& madeFrom = {});

/// The file a write to `path` reaches: symbolic links followed to their end (relative links
/// from their own folder), each checked as ResolveTrustedPath does. A path that is no link, or
/// does not exist, is its own answer. Throws FileError for a link whose target is missing, a
/// loop of links, or a link the process may not follow.
std::filesystem::path ResolveWriteTarget(const std::filesystem::path& path);

/// Whether a name is one the writer gives its temporary files: ".<name>.quillmark-XXXXXX".
bool IsWriterTemporaryName(std::string_view fileName);

/// Removes the temporary files a killed writer left in the folder (regular files whose name
/// the writer gives). Gives how many went; failures to remove are ignored.
size_t RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

/// Removes the temporary files a killed writer of this one file left beside the file it
/// writes (links followed, so beside a link's target). Only for a caller that holds the lock
/// over the file. Gives how many went; failures are ignored.
size_t RemoveLeftoverTemporaryFilesOf(const std::filesystem::path& target);

}  // namespace quillmark
