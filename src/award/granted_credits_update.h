#pragma once

#include <filesystem>
#include <string>

#include "award/granted_credits_import.h"

namespace quillmark {

/// What storing an import of granted credits did, and the report to show.
struct GrantedCreditsUpdate {
    bool stored = false;  // false: the file granted nothing and the old credits stay
    std::string report;   // the import's report, and for a file that granted nothing, why
};

/// Replaces the stored granted credits with those the import read. A file that grants nothing
/// is most likely the wrong file, so the credits kept so far are not thrown away for it.
/// `source` names the file in the report. Throws FileError when the file cannot be written.
GrantedCreditsUpdate StoreImportedCredits(const std::filesystem::path& programFolder,
                                          const GrantedImport& import, std::string_view source);

}  // namespace quillmark
