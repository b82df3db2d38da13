// The granted-credits file as anyone may have edited it: any bytes read, the slots written back
// and read again to the same slots, and one short message however many lines are damaged.
#include <cstdint>
#include <string>

#include "award/granted_credits.h"
#include "fuzz_folder.h"
#include "storage/file_names.h"

using quillmark::fuzz::Folder;
using quillmark::fuzz::WriteFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    WriteFile(kGrantedCreditsFile, std::string_view(reinterpret_cast<const char*>(data), size));
    const GrantedCreditsRead read = ReadGrantedCredits(Folder());
    // Five entries of at most 80 shown characters (4 for an escaped one), the path and words.
    QUILLMARK_FUZZ_CHECK(read.damagedLines.size() < 3000);
    QUILLMARK_FUZZ_CHECK(read.damagedLines.find_first_of("\r\x1B") == std::string::npos);
    WriteGrantedCredits(Folder(), read.credits);
    const GrantedCreditsRead again = ReadGrantedCredits(Folder());
    QUILLMARK_FUZZ_CHECK(again.damagedLines.empty());
    QUILLMARK_FUZZ_CHECK(again.credits.Slots() == read.credits.Slots());
    return 0;
}
