// Settings files of any content: read, written back, and read again to the same values.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_folder.h"
#include "storage/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillmark;
    const auto& folder = fuzz::Folder();
    std::ofstream(folder / kSettingsFile, std::ios::binary | std::ios::trunc)
        << std::string(reinterpret_cast<const char*>(data), size);
    Settings settings = ReadSettings(folder);
    settings.callsign = "W1AW";
    WriteSettings(folder, settings);
    Settings back = ReadSettings(folder);
    if (back.colour1 != settings.colour1 || back.colour2 != settings.colour2 ||
        back.callsign != "W1AW") {
        std::abort();
    }
    return 0;
}
