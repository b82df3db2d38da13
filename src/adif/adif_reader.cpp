#include "adif/adif_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "adif/adif_fields.h"
#include "core/ascii.h"
#include "core/errors.h"
#include "storage/text_file.h"

namespace quillmark {
namespace {

constexpr size_t kBlockSize = 1 << 18;

// Whether the text ends with the upper-case marker, letters in any case, blanks and control
// characters after it left aside.
bool EndsWithMarker(std::string_view text, std::string_view marker) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    if (text.size() < marker.size()) {
        return false;
    }
    text.remove_prefix(text.size() - marker.size());
    return std::equal(text.begin(), text.end(), marker.begin(),
                      [](char c, char upper) { return AsciiUpper(c) == upper; });
}

// Whether the upper-case marker occurs in text from position `from`, letters in any case.
bool ContainsMarker(std::string_view text, size_t from, std::string_view marker) {
    // A record's line mostly ends with its marker: looking there first spares a search that
    // stops at the "<" of every tag before it.
    if (from <= text.size() && EndsWithMarker(text.substr(from), marker)) {
        return true;
    }
    const char* data = text.data();
    while (from + marker.size() <= text.size()) {
        const void* hit = std::memchr(data + from, marker[0], text.size() - from);
        if (hit == nullptr) {
            return false;
        }
        size_t at = static_cast<size_t>(static_cast<const char*>(hit) - data);
        if (at + marker.size() > text.size()) {
            return false;
        }
        size_t i = 1;
        while (i < marker.size() && AsciiUpper(data[at + i]) == marker[i]) {
            ++i;
        }
        if (i == marker.size()) {
            return true;
        }
        from = at + 1;
    }
    return false;
}

// Finds an upper-case marker, letters in any case, in text fed piece by piece, holding only the
// last few characters between pieces: a marker may span a piece, line or block boundary.
class MarkerScanner {
  public:
    explicit MarkerScanner(std::string_view marker) : marker_(marker) {}

    // Whether the text fed so far, this piece included, holds the marker.
    bool Feed(std::string_view piece) {
        const size_t keep = marker_.size();
        carry_.append(piece.substr(0, keep - 1));
        if (ContainsMarker(carry_, 0, marker_) || ContainsMarker(piece, 0, marker_)) {
            return true;
        }
        // One character more than a marker can need, so that DropLast leaves enough.
        if (piece.size() >= keep) {
            carry_.assign(piece.substr(piece.size() - keep));
        } else if (carry_.size() > keep) {
            carry_.erase(0, carry_.size() - keep);
        }
        return false;
    }

    // Takes back the last character fed: the CR of a CR LF line end.
    void DropLast() {
        if (!carry_.empty()) {
            carry_.pop_back();
        }
    }

  private:
    std::string_view marker_;
    std::string carry_;
};

// The character that ends the lines, judged by the first block read: CR when it holds a CR but
// no LF (old Mac line ends), else LF, a CR right before it then belonging to the line end.
char LineEndIn(std::string_view firstBlock) {
    bool crOnly = firstBlock.find('\n') == std::string_view::npos &&
                  firstBlock.find('\r') != std::string_view::npos;
    return crOnly ? '\r' : '\n';
}

// Whether every unit of `width` bytes at the start holds one non-NUL byte at `at` and NUL in
// the others: ASCII text in a wide encoding. Eight bytes at least, so binary bytes do not pass.
bool LooksWide(std::string_view start, size_t width, size_t at) {
    const size_t length = std::min<size_t>(start.size(), 64) / width * width;
    if (length < 8) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if ((start[i] == '\0') == (i % width == at)) {
            return false;
        }
    }
    return true;
}

// The wide encoding a log is written in, told by its byte-order mark or, without one, by the
// NUL bytes between its first characters, which are ASCII in every ADIF file (the way XML
// tells its encoding). No tag would ever be found in such a log.
std::string_view WideEncodingOf(std::string_view start) {
    if (start.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        start.starts_with(std::string_view("\0\0\xFE\xFF", 4)) || LooksWide(start, 4, 0) ||
        LooksWide(start, 4, 3)) {
        return "UTF-32";
    }
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") || LooksWide(start, 2, 0) ||
        LooksWide(start, 2, 1)) {
        return "UTF-16";
    }
    return {};
}

// Whether the text, past blanks, control characters and a UTF-8 byte-order mark, begins with
// "<": ADIF's own rule is that a file without header starts directly with its first field.
bool StartsWithTag(std::string_view start) {
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        start.remove_prefix(3);
    }
    start = TrimBlanks(start);
    return !start.empty() && start.front() == '<';
}

// read() that retries on interruption; throws FileError on failure.
size_t ReadSome(int fd, char* into, size_t size, const std::filesystem::path& path) {
    for (;;) {
        ssize_t got = ::read(fd, into, size);
        if (got >= 0) {
            return static_cast<size_t>(got);
        }
        if (errno != EINTR) {
            throw FileError(FileErrorText(path.string(), errno));
        }
    }
}

}  // namespace

AdifReader::AdifReader(const std::filesystem::path& source)
    : path_(source), fd_(OpenRegularFile(source)), block_(kBlockSize) {
    try {
        Fill();
    } catch (...) {
        Close();
        throw;
    }
    std::string_view start(block_.data(), end_);
    if (const std::string_view encoding = WideEncodingOf(start); !encoding.empty()) {
        Close();
        throw FileError(path_.string() + ": the log is " + std::string(encoding) +
                        " text, which the import cannot read. Save it as ASCII or UTF-8 and "
                        "import it again.");
    }
    lineEnd_ = LineEndIn(start);
    startsWithTag_ = StartsWithTag(start);
}

AdifReader::~AdifReader() {
    Close();
}

void AdifReader::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Back to the start of the file, as if just opened.
void AdifReader::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) {
        throw FileError(FileErrorText(path_.string(), errno));
    }
    begin_ = 0;
    end_ = 0;
    fileEnded_ = false;
    linesRead_ = 1;
}

bool AdifReader::Fill() {
    if (begin_ < end_) {
        return true;
    }
    if (fileEnded_) {
        return false;
    }
    begin_ = 0;
    end_ = ReadSome(fd_, block_.data(), block_.size(), path_);
    if (end_ == 0) {
        fileEnded_ = true;
        return false;
    }
    return true;
}

bool AdifReader::AtEnd() {
    if (Fill()) {
        return false;
    }
    // The source is let go as soon as it has been read.
    Close();
    return true;
}

// Reads whole lines until the joined text holds the marker or the file ends; gives whether the
// marker was found. The joined text is kept in text_ while it stays within keepLimit bytes;
// past that only its first part stays (Keep), so no text costs more memory than the limit.
bool AdifReader::ReadLinesUntil(std::string_view marker, size_t keepLimit) {
    text_.clear();
    overlong_ = false;
    MarkerScanner scanner(marker);
    bool found = false;
    while (!found && Fill()) {
        bool endsWithCr = false;
        for (;;) {
            if (!Fill()) {
                break;  // the last line has no line end
            }
            const char* start = block_.data() + begin_;
            size_t available = end_ - begin_;
            const void* newline = std::memchr(start, lineEnd_, available);
            std::string_view piece(
                start, newline == nullptr
                           ? available
                           : static_cast<size_t>(static_cast<const char*>(newline) - start));
            begin_ += piece.size();
            if (!piece.empty()) {
                endsWithCr = piece.back() == '\r';
                found = found || scanner.Feed(piece);
                Keep(piece, keepLimit);
            }
            if (newline != nullptr) {
                ++begin_;
                // A CR before the LF belongs to the line end, not to the line.
                if (endsWithCr) {
                    scanner.DropLast();
                    if (!overlong_) {
                        text_.pop_back();
                    }
                }
                break;
            }
        }
        ++linesRead_;
    }
    return found;
}

// Adds a piece of a line to text_; once text_ would pass the limit, it keeps only its first
// kOverlongShownBytes and takes nothing more.
void AdifReader::Keep(std::string_view piece, size_t keepLimit) {
    if (overlong_) {
        return;
    }
    if (text_.size() + piece.size() <= keepLimit) {
        text_.append(piece);
        return;
    }
    overlong_ = true;
    text_.append(
        piece.substr(0, kOverlongShownBytes - std::min(text_.size(), kOverlongShownBytes)));
    text_.resize(std::min(text_.size(), kOverlongShownBytes));
}

void AdifReader::SkipHeader() {
    if (!ReadLinesUntil("<EOH>", kMaxHeaderBytes) && startsWithTag_) {
        Rewind();
        text_.clear();
    }
    header_.swap(text_);
    text_.clear();
}

std::optional<AdifRecord> AdifReader::NextRecord() {
    bool found = ReadLinesUntil("<EOR>", kMaxRecordBytes);
    if (overlong_) {
        return AdifRecord{text_, TrimBlanks(text_), true};
    }
    if (!found) {
        return std::nullopt;
    }
    std::string_view joined = text_;
    std::string_view text = TrimBlanks(joined);
    if (text.size() == 5 && ContainsMarker(text, 0, "<EOR>")) {
        return std::nullopt;
    }
    return AdifRecord{joined, text};
}

// Moves count bytes of the block into the record's text, counting the line ends among them.
void AdifReader::TakeByTags(size_t count) {
    std::string_view piece(block_.data() + begin_, count);
    linesRead_ += static_cast<size_t>(std::count(piece.begin(), piece.end(), lineEnd_));
    Keep(piece, kMaxRecordBytes);
    begin_ += count;
}

// Reads on from the block until a record ends: gives true at an "<EOR>" tag, false when the
// block is used up.
bool AdifReader::EndsRecordByTags() {
    constexpr size_t kLongestTag = 1024;  // past that, a "<" opens no tag but stray text
    while (begin_ < end_) {
        const char* start = block_.data() + begin_;
        const size_t available = end_ - begin_;
        if (valueLeft_ > 0) {
            const size_t count = std::min(valueLeft_, available);
            valueLeft_ -= count;
            TakeByTags(count);
            continue;
        }
        if (tag_.empty()) {
            const void* open = std::memchr(start, '<', available);
            const size_t before = open == nullptr
                                      ? available
                                      : static_cast<size_t>(static_cast<const char*>(open) - start);
            TakeByTags(before);
            if (open != nullptr) {
                // The record's text begins at its first tag.
                if (!overlong_ && TrimBlanks(text_).empty()) {
                    recordFirstLine_ = linesRead_;
                }
                tag_ = "<";
                ++begin_;
            }
            continue;
        }
        const char c = block_[begin_++];
        if (c == '<' || tag_.size() > kLongestTag) {
            // Not a tag after all: its text belongs to the record, and "<" may open the next.
            Keep(tag_, kMaxRecordBytes);
            tag_.clear();
            --begin_;
            continue;
        }
        tag_ += c;
        if (c != '>') {
            if (c == lineEnd_) {
                ++linesRead_;
            }
            continue;
        }
        std::string tag;
        tag.swap(tag_);
        const std::string_view name = std::string_view(tag).substr(1, tag.size() - 2);
        if (EqualIgnoringAsciiCase(name, "EOR")) {
            return true;
        }
        if (EqualIgnoringAsciiCase(name, "EOH") && !headerPassed_) {
            headerPassed_ = true;
            text_.clear();
            overlong_ = false;
            continue;
        }
        if (auto field = AdifFieldAt(tag, 0)) {
            valueLeft_ = field->length;
        }
        Keep(tag, kMaxRecordBytes);
    }
    return false;
}

std::optional<AdifRecord> AdifReader::NextRecordByTags() {
    text_.clear();
    overlong_ = false;
    tag_.clear();
    valueLeft_ = 0;
    bool ended = false;
    while (!ended && Fill()) {
        ended = EndsRecordByTags();
    }
    // An "<EOR>" ends the header's chance: what follows is records only.
    headerPassed_ = headerPassed_ || ended;
    if (!ended && !overlong_) {
        return std::nullopt;
    }
    std::string_view text = TrimBlanks(text_);
    return AdifRecord{text_, text, overlong_};
}

size_t CountFileLines(const std::filesystem::path& path) {
    int fd = OpenRegularFile(path);
    std::vector<char> block(kBlockSize);
    size_t lines = 0;
    char lineEnd = 0;  // not known before the first block
    char last = 0;
    try {
        for (;;) {
            size_t got = ReadSome(fd, block.data(), block.size(), path);
            if (got == 0) {
                break;
            }
            if (lineEnd == 0) {
                lineEnd = LineEndIn(std::string_view(block.data(), got));
            }
            lines += static_cast<size_t>(std::count(block.data(), block.data() + got, lineEnd));
            last = block[got - 1];
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return lines + (last != lineEnd ? 1 : 0);
}

}  // namespace quillmark
