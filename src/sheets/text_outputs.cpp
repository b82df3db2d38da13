#include "sheets/text_outputs.h"

#include "core/errors.h"
#include "sheets/text_sheet.h"
#include "storage/atomic_file.h"

namespace quillmark {

std::filesystem::path SheetTextFilePath(const std::filesystem::path& folder) {
    return folder / kSheetTextFile;
}

std::filesystem::path SheetPageFilePath(const std::filesystem::path& folder, size_t page,
                                        size_t pageCount) {
    if (page == pageCount) {
        return SheetTextFilePath(folder);
    }
    return folder / (std::string(kSheetTextFile) + std::to_string(page));
}

std::string CannotCreateFileText(const std::filesystem::path& path) {
    return "Cannot create file " + path.string();
}

void WriteSheetTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    try {
        WriteLinesAtomically(path, lines);
    } catch (const FileError&) {
        throw FileError(CannotCreateFileText(path));
    }
}

void WriteSheetPageFiles(const std::filesystem::path& folder, const SheetRowList& rows,
                         std::string_view callsign,
                         const std::function<void(const std::filesystem::path&)>& delivered) {
    ForEachSheetPage(rows, callsign,
                     [&](size_t page, size_t pageCount, std::vector<std::string>&& lines) {
                         const auto path = SheetPageFilePath(folder, page, pageCount);
                         WriteSheetTextFile(path, lines);
                         delivered(path);
                     });
}

}  // namespace quillmark
