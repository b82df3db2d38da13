/*
 * Checks the reading of shorelines at two levels. ParseCoastlines turns text into lists of points
 * and throws a CoastlineError at a damaged line, while ReadCoastlines finds the file in a folder
 * and returns the reason as a fault text beside an empty list. The tests hold both to the same
 * rule: a file gives all of its shores or none. The file tests use a temporary folder, except the
 * last, which reads the data shipped with the sources.
 */
#include "map/coastlines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "storage/file_names.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

TEST(ParseCoastlines, ReadsEachLineAsAPieceOfShore) {
    // Points may be parted by spaces or tabs and a line may end in CR LF; comments and blank lines
    // give no piece. The third piece of text sits exactly on the limits of 180 and 90 degrees,
    // which are allowed.
    const std::vector<Coastline> read = ParseCoastlines(
        "# a comment, then the pieces\n"
        "-5.3,36.1 -5.2,36.2\t 4,-0.5\r\n"
        "\n"
        "   \n"
        "180,90 -180.0,-90\n"
        "139.7,35.6 140,36",  // the last line without its end
        "coastlines.tnv");
    // Asserted rather than expected, because the lines below index into the result.
    ASSERT_EQ(read.size(), 3u);
    ASSERT_EQ(read[0].size(), 3u);
    EXPECT_DOUBLE_EQ(read[0][0].longitude, -5.3);
    EXPECT_DOUBLE_EQ(read[0][0].latitude, 36.1);
    EXPECT_DOUBLE_EQ(read[0][2].longitude, 4);
    EXPECT_DOUBLE_EQ(read[0][2].latitude, -0.5);
    EXPECT_DOUBLE_EQ(read[1][1].longitude, -180);
    EXPECT_DOUBLE_EQ(read[1][1].latitude, -90);
    EXPECT_DOUBLE_EQ(read[2][1].latitude, 36);
    // A text without any points is no fault, only an empty list.
    EXPECT_TRUE(ParseCoastlines("", "coastlines.tnv").empty());
}

struct DamagedCase {
    // Becomes the name of the test case, so it has to differ from case to case.
    const char* what;
    std::string text;
    const char* fault;  // what the message says after the file name
};

class DamagedCoastlines : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCoastlines, NameTheFileAndTheLineAndGiveNoShore) {
    try {
        ParseCoastlines(GetParam().text, "shores.tnv");
        FAIL() << "no fault found";
    } catch (const CoastlineError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("shores.tnv, line 2: ") + GetParam().fault);
    }
}

// 180.5 lies just past the limit that the test above accepts. "nan" needs its own case because
// each comparison with it is false, so a check for "too small or too large" would let it through;
// 1e999 does not fit a double. The junk bytes must come back in the message unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCoastlines,
    ::testing::Values(
        DamagedCase{"a word", "1,2 3,4\nnorth,south 3,4\n",
                    "not a point \"longitude,latitude\" in degrees: \"north,south\""},
        DamagedCase{"no latitude", "1,2 3,4\n10, 3,4\n",
                    "not a point \"longitude,latitude\" in degrees: \"10,\""},
        DamagedCase{"three numbers", "1,2 3,4\n1,2,3 3,4\n",
                    "not a point \"longitude,latitude\" in degrees: \"1,2,3\""},
        DamagedCase{"a longitude off the earth", "1,2 3,4\n180.5,0 0,0\n",
                    "not a point \"longitude,latitude\" in degrees: \"180.5,0\""},
        DamagedCase{"a latitude off the earth", "1,2 3,4\n0,0 0,-91\n",
                    "not a point \"longitude,latitude\" in degrees: \"0,-91\""},
        DamagedCase{"not a number", "1,2 3,4\n0,0 nan,0\n",
                    "not a point \"longitude,latitude\" in degrees: \"nan,0\""},
        DamagedCase{"too large a number", "1,2 3,4\n0,0 1e999,0\n",
                    "not a point \"longitude,latitude\" in degrees: \"1e999,0\""},
        DamagedCase{"one point", "1,2 3,4\n5,6\n", "a coastline needs two points at least"},
        DamagedCase{"binary junk", "1,2 3,4\n\x01\xff,\x02 1,1\n",
                    "not a point \"longitude,latitude\" in degrees: \"\x01\xff,\x02\""}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(ReadCoastlines, ReadsTheProgramFoldersFile) {
    TempFolder folder;
    folder.Write(kCoastlinesFileName, "# shores\n0,0 1,1\n2,2 3,3 4,4\n");
    const CoastlineFile file = ReadCoastlines(folder.path());
    // An empty fault is the sign of success, so callers can tell a good read from a failed one
    // without an exception.
    EXPECT_EQ(file.fault, "");
    ASSERT_EQ(file.coastlines.size(), 2u);
    EXPECT_EQ(file.coastlines[1].size(), 3u);
}

TEST(ReadCoastlines, AMissingUnreadableDamagedOrHugeFileGivesNoShoreAndSaysWhy) {
    TempFolder folder;
    // Taken once as text, because the fault names the full path and not just the file name.
    const std::string path = (folder / kCoastlinesFileName).string();
    CoastlineFile file = ReadCoastlines(folder.path());
    EXPECT_TRUE(file.coastlines.empty());
    EXPECT_EQ(file.fault, path + " is missing.");

    // Half a file would draw half the world's shores: none are drawn.
    folder.Write(kCoastlinesFileName, "0,0 1,1\n2,2 3,x\n");
    file = ReadCoastlines(folder.path());
    EXPECT_TRUE(file.coastlines.empty());
    EXPECT_EQ(file.fault,
              path + ", line 2: not a point \"longitude,latitude\" in degrees: \"3,x\"");

    std::filesystem::remove(folder / kCoastlinesFileName);
    // The name exists but is a folder, so this is not the "missing" case. Only the presence of a
    // reason is checked, not its wording.
    std::filesystem::create_directory(folder / kCoastlinesFileName);
    file = ReadCoastlines(folder.path());
    EXPECT_TRUE(file.coastlines.empty());
    EXPECT_NE(file.fault, "");

    // A FIFO is refused at once rather than waited on.
    std::filesystem::remove(folder / kCoastlinesFileName);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    file = ReadCoastlines(folder.path());
    EXPECT_TRUE(file.coastlines.empty());
    EXPECT_NE(file.fault, "");

    std::filesystem::remove(folder / kCoastlinesFileName);
    folder.Write(kCoastlinesFileName, "0,0 1,1\n");
    // Grows the file with zero bytes to one byte past the limit. The expected fault speaks of the
    // size, so the size must be judged before the zero bytes are parsed as a damaged line.
    std::filesystem::resize_file(folder / kCoastlinesFileName, kCoastlineFileLimit + 1);
    file = ReadCoastlines(folder.path());
    EXPECT_TRUE(file.coastlines.empty());
    EXPECT_EQ(file.fault, path + " is too large for a coastline file.");
}

TEST(ReadCoastlines, TheShippedFileIsReadWhole) {
    const CoastlineFile file = ReadCoastlines(test::SourceDataFolder());
    EXPECT_EQ(file.fault, "");
    // One bad line would leave the list empty, so this also shows that the shipped data parses to
    // its end.
    EXPECT_GT(file.coastlines.size(), 1000u);
}

}  // namespace
}  // namespace quillmark
