#include "award/granted_credits_update.h"

namespace quillmark {

GrantedCreditsUpdate StoreImportedCredits(const std::filesystem::path& programFolder,
                                          const GrantedImport& import, std::string_view source) {
    GrantedCreditsUpdate update{.stored = false, .report = GrantedImportReport(import)};
    if (import.credits.Empty()) {
        update.report += "\nNo granted DXCC credit in " + std::string(source) +
                         ": the granted credits stay as they were.";
        return update;
    }
    WriteGrantedCredits(programFolder, import.credits);
    update.stored = true;
    return update;
}

}  // namespace quillmark
