#include "mailmerge/rtf_word.h"

#include <algorithm>
#include <stdexcept>

#include "rtf/rtf.h"
#include "storage/atomic_file.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

inline constexpr int kFormatRtf = 6;
inline constexpr int kCollapseStart = 1;

std::string ReadDocumentFile(const std::filesystem::path& path, size_t limit) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > limit) {
        throw RtfError("\"" + path.string() + "\" is too large to be read as an RTF document.");
    }
    return ReadWholeFile(path);
}

// A line as ConvertToTable cuts it into cells: how many, and their text as the table writes it.
struct LineCells {
    size_t count = 0;
    size_t rtfBytes = 0;
};

LineCells CellsOf(std::string_view line, std::string_view separator) {
    LineCells cells;
    size_t from = 0;
    for (size_t at = line.find(separator);; at = line.find(separator, from)) {
        ++cells.count;
        cells.rtfBytes += RtfEscapedSize(line.substr(from, at - from));
        if (at == std::string_view::npos) {
            return cells;
        }
        from = at + separator.size();
    }
}

// The table document of `rows` copies of a line, as the merge has it made and saved.
size_t TableDocumentBytes(std::string_view line, std::string_view separator, size_t rows) {
    BuiltDocument document;
    TextSpan span;
    for (size_t row = 0; row < rows; ++row) {
        document.InsertAfter(span, line);
        document.InsertParagraphAfter(span);
    }
    document.ConvertToTable(span, separator);
    return document.ToRtf(true).size();
}

}  // namespace

RtfWord::RtfWord(std::filesystem::path mergedPath,
                 std::function<void(const std::filesystem::path&)> open, size_t maxTableBytes)
    : mergedPath_(std::move(mergedPath)),
      open_(std::move(open)),
      maxTableBytes_(std::min(maxTableBytes, kMaxRtfTableBytes)) {}

void RtfWord::RequireConnection() const {
    if (!connected_) {
        throw WordError("There is no connection to the word processor.");
    }
}

RtfWord::Document& RtfWord::DocumentOf(WordDocument handle) {
    RequireConnection();
    auto found = documents_.find(handle);
    if (found == documents_.end()) {
        throw WordError("The document is not open.");
    }
    return found->second;
}

RtfWord::Range& RtfWord::RangeOf(WordRange handle) {
    RequireConnection();
    auto found = ranges_.find(handle);
    if (found == ranges_.end() || !documents_.contains(found->second.document)) {
        throw WordError("The range belongs to no open document.");
    }
    return found->second;
}

BuiltDocument& RtfWord::BuiltOf(Range& range) {
    Document& document = DocumentOf(range.document);
    if (!document.built) {
        throw WordError("An opened RTF document cannot be edited.");
    }
    return *document.built;
}

std::string RtfWord::RtfOf(const Document& document) const {
    return document.built ? document.built->ToRtf(document.gridLines) : document.rtf;
}

void RtfWord::Connect() {
    connected_ = true;
}

void RtfWord::Disconnect() noexcept {
    // The documents stay with the word processor; this side only forgets its handles.
    connected_ = false;
    documents_.clear();
    ranges_.clear();
    active_.reset();
}

void RtfWord::SetVisible(bool) {
    RequireConnection();
}

WordDocument RtfWord::AddDocument() {
    RequireConnection();
    const WordDocument handle = nextHandle_++;
    documents_[handle].built.emplace();
    active_ = handle;
    return handle;
}

WordDocument RtfWord::ActiveDocument() {
    RequireConnection();
    if (!active_) {
        throw WordError("No document is open.");
    }
    return *active_;
}

WordRange RtfWord::SelectionRange() {
    const WordDocument document = ActiveDocument();
    const WordRange handle = nextHandle_++;
    // A new or opened document has its cursor at the beginning.
    ranges_[handle] = Range{document, TextSpan{}};
    return handle;
}

void RtfWord::Collapse(WordRange handle, int direction) {
    Range& range = RangeOf(handle);
    if (direction == kCollapseEnd) {
        range.span.start = range.span.end;
    } else if (direction == kCollapseStart) {
        range.span.end = range.span.start;
    } else {
        throw WordError("Collapse direction " + std::to_string(direction) + " is not known.");
    }
}

void RtfWord::InsertAfter(WordRange handle, std::string_view text) {
    Range& range = RangeOf(handle);
    BuiltOf(range).InsertAfter(range.span, text);
}

void RtfWord::InsertParagraphAfter(WordRange handle) {
    Range& range = RangeOf(handle);
    BuiltOf(range).InsertParagraphAfter(range.span);
}

void RtfWord::ConvertToTable(WordRange handle, std::string_view separator, int format) {
    Range& range = RangeOf(handle);
    BuiltDocument& document = BuiltOf(range);
    try {
        document.ConvertToTable(range.span, separator);
    } catch (const std::invalid_argument& error) {
        throw WordError(error.what());
    }
    // Any table format but none draws the grid.
    DocumentOf(range.document).gridLines = format != 0;
}

void RtfWord::SaveAs(WordDocument handle, const std::filesystem::path& fileName, int fileFormat,
                     bool) {
    Document& document = DocumentOf(handle);
    if (fileFormat != kFormatDocument && fileFormat != kFormatRtf) {
        throw WordError("File format " + std::to_string(fileFormat) + " is not available.");
    }
    const std::string rtf = RtfOf(document);
    if (rtf.size() > maxTableBytes_) {
        throw WordError("\"" + fileName.string() + "\" would take " + std::to_string(rtf.size()) +
                        " bytes, more than the " + std::to_string(maxTableBytes_) +
                        " bytes of a document that can be read back as a data source.");
    }
    // RTF under the document's name: Word and Writer both open it as a document.
    AtomicTextWriter writer(fileName);
    writer.Write(rtf);
    writer.Commit();
    document.path = fileName;
}

void RtfWord::Close(WordDocument handle) {
    DocumentOf(handle);
    documents_.erase(handle);
    std::erase_if(ranges_, [handle](const auto& entry) { return entry.second.document == handle; });
    if (active_ == handle) {
        active_.reset();
        if (!documents_.empty()) {
            active_ = documents_.rbegin()->first;
        }
    }
}

WordDocument RtfWord::OpenDocument(const std::filesystem::path& fileName) {
    RequireConnection();
    std::string rtf = ReadDocumentFile(fileName, kMaxRtfBytes);
    // Checked now, so a template saved in another format is named before anything is merged.
    TokenizeRtf(rtf, fileName.string());
    const WordDocument handle = nextHandle_++;
    Document& document = documents_[handle];
    document.rtf = std::move(rtf);
    document.path = fileName;
    active_ = handle;
    return handle;
}

void RtfWord::OpenDataSource(WordDocument handle, const std::filesystem::path& name, int format) {
    Document& document = DocumentOf(handle);
    if (format != kOpenFormatAuto && format != kFormatRtf) {
        throw WordError("Data source format " + std::to_string(format) + " is not available.");
    }
    document.dataSource =
        ReadMergeDataFromRtf(ReadDocumentFile(name, maxTableBytes_), name.string());
}

void RtfWord::SetMailMergeDestination(WordDocument handle, int destination) {
    DocumentOf(handle).destination = destination;
}

void RtfWord::ExecuteMailMerge(WordDocument handle, bool) {
    Document& document = DocumentOf(handle);
    if (!document.dataSource) {
        throw WordError("The document has no mail-merge data source.");
    }
    if (document.destination != kSendToNewDocument) {
        throw WordError("Only a merge into a new document is available.");
    }
    const std::string what =
        document.path.empty() ? std::string("the document") : document.path.string();
    const std::string merged = MergeRtfLetters(RtfOf(document), *document.dataSource, what);
    AtomicTextWriter writer(mergedPath_);
    writer.Write(merged);
    writer.Commit();
    if (open_) {
        open_(mergedPath_);
    }
}

size_t RtfWord::TableLinesThatFit(const std::vector<std::string>& lines,
                                  std::string_view separator) const {
    if (separator.empty()) {
        return lines.size();  // no table at all: ConvertToTable refuses
    }
    // The saved document is a frame and a row per line; every row has as many cells as the
    // line with the most fields, and its cells' text is written escaped as RtfEscape does.
    // Frame and empty rows are measured on the engine's own output, so the count follows any
    // change in how it writes them.
    size_t columns = 0;
    size_t frameBytes = 0;
    size_t emptyRowBytes = 0;
    size_t textBytes = 0;
    for (size_t index = 0; index < lines.size(); ++index) {
        const LineCells cells = CellsOf(lines[index], separator);
        if (cells.count > columns) {
            columns = cells.count;
            std::string emptyRow;
            for (size_t field = 1; field < columns; ++field) {
                emptyRow += separator;
            }
            const size_t one = TableDocumentBytes(emptyRow, separator, 1);
            emptyRowBytes = TableDocumentBytes(emptyRow, separator, 2) - one;
            frameBytes = one - emptyRowBytes;
        }
        textBytes += cells.rtfBytes;
        if (frameBytes + (index + 1) * emptyRowBytes + textBytes > maxTableBytes_) {
            return index;
        }
    }
    return lines.size();
}

}  // namespace quillmark
