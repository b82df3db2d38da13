#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailmerge/word_merge.h"
#include "rtf/rtf.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_merge.h"

namespace quillmark {

/// The merged document the engine writes when no other path is asked for.
inline constexpr const char* kMergedDocumentFile = "DXCC_record_sheets_merged.rtf";

/// Our own word processor for the mail merge: documents are RTF, which Word and LibreOffice
/// Writer both open. Built documents hold text and tables, opened documents are RTF files, and
/// a letter merge writes the merged document as RTF to `mergedPath`, then hands that path to
/// `open` (when set) for the desktop's word processor to show.
/// A saved document and a data source may have at most `maxTableBytes` bytes (never more than
/// kMaxRtfTableBytes): what it saves, it can read back.
class RtfWord : public WordApplication {
  public:
    RtfWord(std::filesystem::path mergedPath,
            std::function<void(const std::filesystem::path&)> open = {},
            size_t maxTableBytes = kMaxRtfTableBytes);

    void Connect() override;
    void Disconnect() noexcept override;
    void SetVisible(bool visible) override;
    WordDocument AddDocument() override;
    WordDocument ActiveDocument() override;
    WordRange SelectionRange() override;
    void Collapse(WordRange range, int direction) override;
    void InsertAfter(WordRange range, std::string_view text) override;
    void InsertParagraphAfter(WordRange range) override;
    void ConvertToTable(WordRange range, std::string_view separator, int format) override;
    void SaveAs(WordDocument document, const std::filesystem::path& fileName, int fileFormat,
                bool addToRecentFiles) override;
    void Close(WordDocument document) override;
    WordDocument OpenDocument(const std::filesystem::path& fileName) override;
    void OpenDataSource(WordDocument document, const std::filesystem::path& name,
                        int format) override;
    void SetMailMergeDestination(WordDocument document, int destination) override;
    void ExecuteMailMerge(WordDocument document, bool pause) override;
    size_t TableLinesThatFit(const std::vector<std::string>& lines,
                             std::string_view separator) const override;

  private:
    struct Document {
        std::optional<BuiltDocument> built;  // a document made by Documents.Add
        std::string rtf;                     // a document read by Documents.Open
        std::filesystem::path path;
        bool gridLines = false;
        std::optional<MergeData> dataSource;
        int destination = kSendToNewDocument;
    };
    struct Range {
        WordDocument document;
        TextSpan span;
    };

    void RequireConnection() const;
    Document& DocumentOf(WordDocument handle);
    Range& RangeOf(WordRange handle);
    BuiltDocument& BuiltOf(Range& range);
    std::string RtfOf(const Document& document) const;

    std::filesystem::path mergedPath_;
    std::function<void(const std::filesystem::path&)> open_;
    size_t maxTableBytes_;
    bool connected_ = false;
    std::map<WordDocument, Document> documents_;
    std::map<WordRange, Range> ranges_;
    std::optional<WordDocument> active_;
    int nextHandle_ = 1;
};

}  // namespace quillmark
