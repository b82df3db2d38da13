#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// Every line the program writes ends with CR LF.
inline constexpr const char* kLineEnd = "\r\n";

/// Opens a file for reading, links followed where the process may follow them (see
/// ResolveTrustedPath), only when it is a regular file: a FIFO or a device is refused at once
/// instead of blocking. Gives the descriptor; throws FileError.
int OpenRegularFile(const std::filesystem::path& path);

/// Reads a whole regular file as bytes (see OpenRegularFile). Throws FileError when it cannot be
/// opened or read.
std::string ReadWholeFile(const std::filesystem::path& path);

/// Calls f(line) for each line of a text that held no LF: a CR before the end is dropped, and
/// a CR inside ends a line too, as in the old Mac files (CR alone), which would otherwise be
/// taken for one long line.
template <typename F>
void ForEachLineBetweenLineFeeds(std::string_view text, F&& f) {
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r')) {
        f(text.substr(0, cr));
        text.remove_prefix(cr + 1);
    }
    f(text);
}

/// Calls f(line) for every line of the text as SplitLines cuts it, without copying a line.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ForEachLineBetweenLineFeeds(text.substr(start, end - start), f);
        start = next;
    }
}

/// Calls f(line) for every line of a regular file (see OpenRegularFile) as SplitLines cuts
/// them, reading a block at a time instead of holding the whole file; a line lasts only for the
/// call. Throws FileError when it cannot be opened or read.
void ForEachFileLine(const std::filesystem::path& path,
                     const std::function<void(std::string_view)>& f);

/// Splits text into lines at LF; a CR before the LF is dropped, so CR LF and bare LF both work,
/// and a lone CR ends a line as well.
/// A last line without a line end counts; nothing follows a final line end.
std::vector<std::string> SplitLines(const std::string& text);

/// Reads a file's lines (see SplitLines). Throws FileError.
std::vector<std::string> ReadTextLines(const std::filesystem::path& path);

/// Whether something exists at the path (links followed). A path that cannot be looked at (a
/// folder that may not be entered, a loop of links, a name too long) throws FileError, so it is
/// never taken for a missing file and created afresh.
bool PathExists(const std::filesystem::path& path);

/// Whether a path counts as read-only: it exists and none of its write bits is set. The
/// program treats such a file as the Windows read-only attribute does, even when run as root.
bool IsMarkedReadOnly(const std::filesystem::path& path);

}  // namespace quillmark
