#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint64_t LittleEndian(const std::string& bytes, size_t at, size_t width) {
    if (at + width > bytes.size()) {
        throw std::out_of_range("the document ends inside its directory");
    }
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A number of the directory entries: seven bits a byte, the high bit set on all but the last.
uint64_t EncodedNumber(const std::string& bytes, size_t& at) {
    uint64_t value = 0;
    unsigned char byte = 0x80;
    while (byte & 0x80) {
        byte = static_cast<unsigned char>(bytes.at(at++));
        value = value << 7 | (byte & 0x7F);
    }
    return value;
}

// The files a compiled help document lists in its directory, with their lengths. The
// directory's listing chunks ("PMGL") name every file; the index chunks only speed up lookups.
std::map<std::string, uint64_t> HelpDocumentFiles(const std::string& document) {
    std::map<std::string, uint64_t> files;
    if (document.compare(0, 4, "ITSF") != 0) {
        return files;
    }
    const size_t directory = LittleEndian(document, 0x48, 8);
    if (document.compare(directory, 4, "ITSP") != 0) {
        return files;
    }
    const size_t firstChunk = directory + LittleEndian(document, directory + 0x08, 4);
    const size_t chunkSize = LittleEndian(document, directory + 0x10, 4);
    const size_t chunkCount = LittleEndian(document, directory + 0x2C, 4);
    for (size_t number = 0; number < chunkCount; ++number) {
        const size_t chunk = firstChunk + number * chunkSize;
        if (document.compare(chunk, 4, "PMGL") != 0) {
            continue;
        }
        const size_t end = chunk + chunkSize - LittleEndian(document, chunk + 4, 4);
        size_t at = chunk + 20;
        while (at < end) {
            const size_t nameLength = EncodedNumber(document, at);
            const std::string name = document.substr(at, nameLength);
            at += nameLength;
            EncodedNumber(document, at);  // the content section
            EncodedNumber(document, at);  // the offset in it
            files[name] = EncodedNumber(document, at);
        }
    }
    return files;
}

// The built user guide lies in the program folder, where the Help menu opens it, and holds
// every page of data/help and its table of contents whole.
TEST(HelpDocument, TheProgramFolderHoldsEveryPageOfTheGuide) {
    const auto document = quillmark::test::BuiltProgramFolder() / "quillmark.chm";
    ASSERT_TRUE(std::filesystem::is_regular_file(document)) << document;
    const auto files = HelpDocumentFiles(ReadBytes(document));

    size_t pages = 0;
    for (const auto& source :
         std::filesystem::directory_iterator(quillmark::test::SourceDataFolder() / "help")) {
        const std::string name = source.path().filename().string();
        if (source.path().extension() != ".html" && name != "toc.hhc") {
            continue;
        }
        pages += source.path().extension() == ".html";
        const auto found = files.find("/" + name);
        ASSERT_NE(found, files.end()) << name << " is not in the help document";
        EXPECT_EQ(found->second, std::filesystem::file_size(source.path())) << name;
    }
    EXPECT_GE(pages, 6u);
}

}  // namespace
