#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet_rows.h"
#include "storage/file_names.h"

namespace quillmark {

/// "temp.tnv" in the folder.
std::filesystem::path SheetTextFilePath(const std::filesystem::path& folder);

/// The file of page k of m: "temp.tnv" and k for every page but the last, which goes to
/// "temp.tnv" itself.
std::filesystem::path SheetPageFilePath(const std::filesystem::path& folder, size_t page,
                                        size_t pageCount);

/// The message of a text file that could not be written: "Cannot create file <path>".
std::string CannotCreateFileText(const std::filesystem::path& path);

/// Writes the lines, each ended by CR LF, as the whole new content of the file, replacing any
/// file of that name. The old file stays whole when writing fails. Throws FileError with
/// CannotCreateFileText.
void WriteSheetTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

/// Renders the pages one after another; each page is written to its file as soon as it is
/// complete and delivered(path) is called before the next page is built. Throws FileError
/// (see WriteSheetTextFile) at the first page that cannot be written; the pages before it
/// stay delivered.
void WriteSheetPageFiles(const std::filesystem::path& folder, const SheetRowList& rows,
                         std::string_view callsign,
                         const std::function<void(const std::filesystem::path&)>& delivered);

}  // namespace quillmark
