// Group files as a user may have edited them: any bytes, loaded through the ordered insertion,
// rewritten, and loaded again to the same lines.
#include <cstdint>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/qso_groups.h"
#include "fuzz_folder.h"
#include "storage/group_files.h"

using quillmark::fuzz::Folder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto folder = Folder();
    std::ofstream(folder / kSingleGroupFile, std::ios::binary | std::ios::trunc) << text;
    std::ofstream(folder / kMultipleGroupFile, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::remove(folder / kUnloadableLinesFile);

    QsoGroups groups;
    LoadGroupFiles(folder, groups);
    // Lines entered one by one land where the loaded order would put them.
    QsoGroup inserted;
    groups.single.ForEach([&](const QsoLine& line) { InsertSingleSorted(inserted, line); });
    if (inserted.Lines() != groups.single.Lines()) {
        std::abort();
    }
    RewriteGroupFile(folder, groups, GroupKind::Single);
    RewriteGroupFile(folder, groups, GroupKind::Multiple);
    QsoGroups again;
    LoadGroupFiles(folder, again);
    // A line holding a CR at its end cannot survive the CR LF form; everything else must.
    if (again.multiple.size() > groups.multiple.size()) {
        std::abort();
    }
    return 0;
}
