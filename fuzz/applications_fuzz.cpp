// The record of applications as anyone may have edited it: any bytes read with one short
// message, a new application recorded after the highest number, and removed again, leaving the
// same applications.
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "fuzz_folder.h"
#include "storage/applications_file.h"

using quillmark::fuzz::Folder;
using quillmark::fuzz::WriteFile;

namespace {

bool SameApplications(const std::vector<quillmark::Application>& a,
                      const std::vector<quillmark::Application>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].date != b[i].date || a[i].name != b[i].name ||
            a[i].qsos.size() != b[i].qsos.size()) {
            return false;
        }
        for (size_t q = 0; q < a[i].qsos.size(); ++q) {
            if (a[i].qsos[q].line != b[i].qsos[q].line || a[i].qsos[q].list != b[i].qsos[q].list) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    WriteFile("applications.tnv", std::string_view(reinterpret_cast<const char*>(data), size));
    const ApplicationsRead read = ReadApplications(Folder());
    // Five entries of at most 80 shown characters (4 for an escaped one), the path and words.
    QUILLMARK_FUZZ_CHECK(read.damagedLines.size() < 3000);
    QUILLMARK_FUZZ_CHECK(read.damagedLines.find_first_of("\r\t\x1B") == std::string::npos);

    QsoGroups groups;
    groups.single.Append(" 20M CW    08-01-02 JA1ABC          Japan");
    groups.multiple.Append(" 40M CW\t   09-01-02 K1\tABC          United States");
    Application recorded;
    try {
        recorded = RecordApplication(Folder(), groups, {2026, 1, 5}, "new\tone");
    } catch (const FileError&) {
        // Only a file whose numbers have run out refuses another application.
        return 0;
    }
    for (const Application& application : read.applications) {
        QUILLMARK_FUZZ_CHECK(application.number < recorded.number);
    }
    const ApplicationsRead withNew = ReadApplications(Folder());
    QUILLMARK_FUZZ_CHECK(!withNew.applications.empty());
    const Application& back = withNew.applications.back();
    QUILLMARK_FUZZ_CHECK(SameApplications({back}, {recorded}));

    QUILLMARK_FUZZ_CHECK(RemoveApplication(Folder(), recorded.number));
    QUILLMARK_FUZZ_CHECK(
        SameApplications(ReadApplications(Folder()).applications, read.applications));
    return 0;
}
