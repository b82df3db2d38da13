#include "storage/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

std::vector<std::string> LinesReadBlockWise(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    ForEachFileLine(path, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// The block-wise reader cuts a file as the whole-file reader does, wherever its blocks end.
TEST(ForEachFileLineTest, CutsLinesAsTheWholeFileIsCutAcrossBlockEnds) {
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    const std::string crlfAcrossTheEnd = std::string(kBlock - 1, 'a') + "\r\nb";
    const std::string crAtTheEnd = std::string(kBlock - 2, 'a') + "\r\n\r";
    const std::string longerThanABlock = "x\n" + std::string(3 * kBlock + 5, 'y') + "\nz\n";
    const std::string blankLines = std::string(kBlock, '\n') + "\r\n\n";
    const std::string nulAndNoFinalEnd = std::string("a\0b\r\nc", 6);
    for (const std::string& text :
         {std::string(), std::string("one"), std::string("one\n"), crlfAcrossTheEnd, crAtTheEnd,
          longerThanABlock, blankLines, nulAndNoFinalEnd}) {
        test::TempFolder folder;
        const auto path = folder.Write("lines.txt", text);
        EXPECT_EQ(LinesReadBlockWise(path), SplitLines(ReadWholeFile(path))) << text.size();
    }
}

TEST(ForEachFileLineTest, AFileThatCannotBeReadIsAFileError) {
    test::TempFolder folder;
    EXPECT_THROW(LinesReadBlockWise(folder.path() / "missing.txt"), FileError);
    EXPECT_THROW(LinesReadBlockWise(folder.path()), FileError);
}

}  // namespace
}  // namespace quillmark
