#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adif/adif_record.h"

namespace quillmark {

/// The longest record text kept whole; a longer record is set aside with its first
/// kOverlongShownBytes, so that no file, however its records end, fills the memory.
inline constexpr size_t kMaxRecordBytes = size_t{1} << 20;
inline constexpr size_t kOverlongShownBytes = size_t{1} << 10;
/// The longest header kept whole; of a longer one only its first kOverlongShownBytes are kept.
inline constexpr size_t kMaxHeaderBytes = size_t{1} << 16;

/// Cuts an ADIF file into its header and records at the "<EOH>" and "<EOR>" markers (found in
/// any letter case). Lines end at LF or CR LF and are joined with nothing between them; a file
/// whose first read block (256 KiB) holds a CR but no LF has old Mac line ends, and its lines
/// end at CR. The file is read in blocks: memory holds one record of at most kMaxRecordBytes,
/// never the whole file.
class AdifReader {
  public:
    /// Opens the source. Throws FileError when it cannot be opened or read, or when it starts
    /// with a UTF-16 byte-order mark (the message asks for the log as ASCII or UTF-8).
    explicit AdifReader(const std::filesystem::path& source);
    ~AdifReader();
    AdifReader(const AdifReader&) = delete;
    AdifReader& operator=(const AdifReader&) = delete;

    /// Reads past the header: every line up to and including the one that completes "<EOH>".
    /// A file without "<EOH>" has no header when its first character other than blanks and
    /// controls is "<" (ADIF's rule for a headerless file), and is then read from its start;
    /// otherwise the whole of it is header. Throws FileError on a read error.
    void SkipHeader();

    /// The header's lines joined, as SkipHeader read them (the line that completes "<EOH>"
    /// included), up to kMaxHeaderBytes; empty for a file without header.
    std::string_view Header() const { return header_; }

    /// The next record, or nothing when the text read holds no "<EOR>" (the file ended inside
    /// it) or is only "<EOR>". A record whose text grows past kMaxRecordBytes (the rest of the
    /// line holding its "<EOR>" included), whether or not an "<EOR>" ends it, comes back
    /// overlong with its first kOverlongShownBytes; the rest is read past without being kept.
    /// The views stay valid until the next call. Throws FileError.
    std::optional<AdifRecord> NextRecord();

    /// The next record cut by ADIF's own rule, wherever the lines end: the text after the last
    /// "<EOR>" up to the next "<EOR>" tag (any letter case), that tag left out, lines and line
    /// ends as the file has them. A value is skipped whole by its length, so a "<" inside it
    /// ends nothing. The fields before an "<EOH>" that comes before the first "<EOR>" are the
    /// header, passed over. Nothing when the text read holds no "<EOR>"; a record longer than
    /// kMaxRecordBytes comes back overlong with its first kOverlongShownBytes. Used instead of
    /// SkipHeader and NextRecord, never with them. Throws FileError.
    std::optional<AdifRecord> NextRecordByTags();

    /// The line on which the text of the last record NextRecordByTags gave begins.
    size_t RecordFirstLine() const { return recordFirstLine_; }

    /// Whether the file has no more lines; at the end the file is closed. Throws FileError on a
    /// read error.
    bool AtEnd();

    /// 1 when opened, then one more for every line read, header lines included.
    size_t LinesRead() const { return linesRead_; }

  private:
    bool Fill();
    void Close();
    void Rewind();
    bool ReadLinesUntil(std::string_view marker, size_t keepLimit);
    void Keep(std::string_view piece, size_t keepLimit);
    void TakeByTags(size_t count);
    bool EndsRecordByTags();

    std::filesystem::path path_;
    int fd_ = -1;
    std::vector<char> block_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool fileEnded_ = false;
    char lineEnd_ = '\n';         // CR for a file with old Mac line ends
    bool startsWithTag_ = false;  // the first character that is not blank is "<"
    size_t linesRead_ = 1;
    std::string header_;
    std::string text_;       // the joined lines read, or their first part when overlong
    bool overlong_ = false;  // the joined lines passed the limit they were read with
    // NextRecordByTags: the tag being read, the value bytes still to skip, whether the header
    // has been passed, and where the record's text began.
    std::string tag_;
    size_t valueLeft_ = 0;
    bool headerPassed_ = false;
    size_t recordFirstLine_ = 0;
};

/// The number of lines of a file: its line ends (LF, or CR when AdifReader takes CR for the line
/// end), plus one for a last line without a line end. Throws FileError.
size_t CountFileLines(const std::filesystem::path& path);

}  // namespace quillmark
