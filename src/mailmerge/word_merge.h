#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_names.h"

namespace quillmark {

/// A word-processor operation failed; what() is the word processor's error text.
class WordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Handles of the documents and ranges a word processor gives out.
using WordDocument = int;
using WordRange = int;

/// The argument values of the operations, as the word processor's object model numbers them.
inline constexpr int kCollapseEnd = 0;
inline constexpr int kTableFormatGrid1 = 16;
inline constexpr int kFormatDocument = 0;
inline constexpr int kOpenFormatAuto = 0;
inline constexpr int kSendToNewDocument = 0;

/// The word-processor operations the mail merge uses, named after Word's object model, with
/// the arguments the merge passes (the others are left to the word processor's defaults).
/// Every operation but Disconnect throws WordError (or FileError) when it fails.
class WordApplication {
  public:
    virtual ~WordApplication() = default;

    /// Connects to a running instance, else starts one. The instance is never told to quit.
    virtual void Connect() = 0;
    /// Lets the instance go; it keeps running with its documents.
    virtual void Disconnect() noexcept = 0;
    /// Application.Visible.
    virtual void SetVisible(bool visible) = 0;
    /// Documents.Add with Template and NewTemplate left out: a new blank, active document.
    virtual WordDocument AddDocument() = 0;
    /// Application.ActiveDocument.
    virtual WordDocument ActiveDocument() = 0;
    /// Application.Selection.Range.
    virtual WordRange SelectionRange() = 0;
    /// Range.Collapse(Direction).
    virtual void Collapse(WordRange range, int direction) = 0;
    /// Range.InsertAfter(Text): the range grows over the text.
    virtual void InsertAfter(WordRange range, std::string_view text) = 0;
    /// Range.InsertParagraphAfter: the range grows over the paragraph end.
    virtual void InsertParagraphAfter(WordRange range) = 0;
    /// Range.ConvertToTable(Separator, Format), every other argument left out.
    virtual void ConvertToTable(WordRange range, std::string_view separator, int format) = 0;
    /// Document.SaveAs(FileName, FileFormat, AddToRecentFiles), the rest left out.
    virtual void SaveAs(WordDocument document, const std::filesystem::path& fileName,
                        int fileFormat, bool addToRecentFiles) = 0;
    /// Document.Close with every argument left out.
    virtual void Close(WordDocument document) = 0;
    /// Documents.Open(FileName), the rest left out.
    virtual WordDocument OpenDocument(const std::filesystem::path& fileName) = 0;
    /// Document.MailMerge.OpenDataSource(Name, Format), the rest left out.
    virtual void OpenDataSource(WordDocument document, const std::filesystem::path& name,
                                int format) = 0;
    /// Document.MailMerge.Destination.
    virtual void SetMailMergeDestination(WordDocument document, int destination) = 0;
    /// Document.MailMerge.Execute(Pause).
    virtual void ExecuteMailMerge(WordDocument document, bool pause) = 0;

    /// Not part of Word's object model: how many of these lines, from the first, a table made
    /// by ConvertToTable with this separator may hold (none holding a line end) if the saved
    /// document is to be read back as a mail-merge data source. All of them unless the word
    /// processor has a limit of its own.
    virtual size_t TableLinesThatFit(const std::vector<std::string>& lines,
                                     std::string_view separator) const;
};

/// What the merge tells the window while it works.
struct WordMergeProgress {
    /// Sets the status text ("" clears it).
    std::function<void(const std::string&)> setStatus;
    /// Lets the window process its pending events once.
    std::function<void()> processEvents;
};

/// The status texts of the merge steps.
inline constexpr const char* kStatusSending = "Sending converted data to the MS Word...";
inline constexpr const char* kStatusConverting = "Converting data to the MS Word table";
inline constexpr const char* kStatusSaving = "Saving datasource as MS Word document";
inline constexpr const char* kStatusOpening = "Opening datasource file";
inline constexpr const char* kStatusMerging = "Merging data to the template document";
inline constexpr const char* kStatusClosing = "Closing template";

/// Has the word processor build a table document of the data-source lines (header, records
/// and filler records), save it as "temporary.doc" in the program folder, and merge it into
/// the template "DXCC_record_sheet.doc" of that folder. A failing operation stops the merge at
/// that step with its exception, the status text left at that step's; the connection is
/// dropped whatever happens, and a table document this merge saved is removed again.
/// Lines past the word processor's TableLinesThatFit are refused with a WordError naming the
/// number of rows and the limit, before the word processor is contacted: the most of these
/// rows whose own data source (see MergeSourceOfFirstRows) fits.
void RunWordMerge(WordApplication& word, const std::filesystem::path& programFolder,
                  const std::vector<std::string>& lines, const WordMergeProgress& progress = {});

}  // namespace quillmark
