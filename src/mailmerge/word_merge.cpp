#include "mailmerge/word_merge.h"

#include <algorithm>
#include <system_error>

#include "mailmerge/merge_source.h"

namespace quillmark {

namespace {

/// The data-source lines are comma-separated.
constexpr std::string_view kSeparator = ",";

/// Drops the connection however the merge ends.
class ConnectionGuard {
  public:
    explicit ConnectionGuard(WordApplication& word) : word_(word) {}
    ~ConnectionGuard() {
        if (!released_) {
            word_.Disconnect();
        }
    }
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    void Release() {
        released_ = true;
        word_.Disconnect();
    }

  private:
    WordApplication& word_;
    bool released_ = false;
};

/// The most of these lines' rows (the records: the lines after the header that are no
/// filler) whose own data source the word processor takes, when the first `fitting` lines,
/// fewer than all, are what it takes of these.
size_t RowLimit(const WordApplication& word, const std::vector<std::string>& lines, size_t rows,
                size_t fitting) {
    if (fitting == 0) {
        return 0;
    }
    auto fits = [&](size_t count) {
        const std::vector<std::string> fewer = MergeSourceOfFirstRows(lines, count);
        return word.TableLinesThatFit(fewer, kSeparator) == fewer.size();
    };
    // The whole pages of records among the lines that fit also fit alone (fewer rows name no
    // more pages); more rows than the lines that fit do not, unless fewer pages take a digit
    // less in every record. In between, fillers may take less than records: search.
    auto digits = [](size_t number) { return std::to_string(number).size(); };
    size_t low = (fitting - 1) / kRowsPerPage * kRowsPerPage;
    size_t high = rows - 1;
    if (digits(PageCount(fitting)) == digits(PageCount(rows))) {
        high = std::min(high, fitting - 1);
    }
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

std::string TooManyRowsMessage(const WordApplication& word, const std::vector<std::string>& lines,
                               size_t fitting) {
    const auto rows = static_cast<size_t>(
        std::count_if(lines.begin() + 1, lines.end(),
                      [](const std::string& line) { return line != kMergeFillerRecord; }));
    return std::to_string(rows) + " rows are too many for one merged document; the limit is " +
           std::to_string(RowLimit(word, lines, rows, fitting)) + ".";
}

}  // namespace

size_t WordApplication::TableLinesThatFit(const std::vector<std::string>& lines,
                                          std::string_view) const {
    return lines.size();
}

void RunWordMerge(WordApplication& word, const std::filesystem::path& programFolder,
                  const std::vector<std::string>& lines, const WordMergeProgress& progress) {
    auto setStatus = [&progress](const std::string& text) {
        if (progress.setStatus) {
            progress.setStatus(text);
        }
    };
    auto processEvents = [&progress] {
        if (progress.processEvents) {
            progress.processEvents();
        }
    };
    auto showStatus = [&](const char* text) {
        setStatus(text);
        processEvents();
    };

    // Checked before anything is sent: a table that could not be read back would cost the
    // whole transfer and fail only at its end.
    if (const size_t fitting = word.TableLinesThatFit(lines, kSeparator); fitting < lines.size()) {
        throw WordError(TooManyRowsMessage(word, lines, fitting));
    }

    // A connection left from an earlier run is dropped before a fresh one is made.
    word.Disconnect();
    ConnectionGuard guard(word);
    word.Connect();
    word.SetVisible(true);
    word.AddDocument();
    const WordDocument source = word.ActiveDocument();
    const WordRange range = word.SelectionRange();
    word.Collapse(range, kCollapseEnd);

    showStatus(kStatusSending);
    for (size_t index = 0; index < lines.size(); ++index) {
        // The window stays alive while the records go over, one call per text and paragraph.
        if (index > 0 && lines[index] != kMergeFillerRecord) {
            processEvents();
        }
        word.InsertAfter(range, lines[index]);
        word.InsertParagraphAfter(range);
    }

    showStatus(kStatusConverting);
    word.ConvertToTable(range, kSeparator, kTableFormatGrid1);

    showStatus(kStatusSaving);
    const std::filesystem::path table = programFolder / kMergeTableFile;
    word.SaveAs(source, table, kFormatDocument, false);
    try {
        word.Close(source);

        const WordDocument main = word.OpenDocument(programFolder / kTemplateFile);
        showStatus(kStatusOpening);
        word.OpenDataSource(main, table, kOpenFormatAuto);
        word.SetMailMergeDestination(main, kSendToNewDocument);

        showStatus(kStatusMerging);
        word.ExecuteMailMerge(main, false);

        showStatus(kStatusClosing);
        word.Close(main);
    } catch (...) {
        // The table document was made for this merge alone; a failed merge leaves none behind.
        std::error_code ignored;
        std::filesystem::remove(table, ignored);
        throw;
    }

    guard.Release();
    setStatus("");
    processEvents();
}

}  // namespace quillmark
