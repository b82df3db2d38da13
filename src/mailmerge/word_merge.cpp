#include "mailmerge/word_merge.h"

#include <algorithm>
#include <limits>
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

/// The records are the lines after the header (there is one: the lines are past a limit)
/// that are no filler; the limit counts whole pages of them, as fillers complete the last.
std::string TooManyRowsMessage(const std::vector<std::string>& lines, size_t maxLines) {
    const auto rows = std::count_if(lines.begin() + 1, lines.end(), [](const std::string& line) {
        return line != kMergeFillerRecord;
    });
    const size_t limit = maxLines == 0 ? 0 : (maxLines - 1) / kRowsPerPage * kRowsPerPage;
    return std::to_string(rows) + " rows are too many for one merged document; the limit is " +
           std::to_string(limit) + ".";
}

}  // namespace

size_t WordApplication::MaxTableLines(const std::vector<std::string>&, std::string_view) const {
    return std::numeric_limits<size_t>::max();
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
    if (const size_t most = word.MaxTableLines(lines, kSeparator); lines.size() > most) {
        throw WordError(TooManyRowsMessage(lines, most));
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
