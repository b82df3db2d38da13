// Texts that reach the files from outside (a pasted callsign, a log's odd bytes) cannot
// break the structure of what the program writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/qso_group.h"
#include "mailmerge/merge_source.h"
#include "sheets/sheet_rows.h"
#include "storage/settings.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

TEST(HostileInput, ALineBreakInTheCallsignCannotAddSettingsLines) {
    test::TempFolder folder;
    Settings settings;
    settings.colour1 = 255;
    settings.callsign = "W1AW\r\n[Colors]\r\ncolor #1=16711680\ncolor #2=0";
    WriteSettings(folder.path(), settings);
    const Settings back = ReadSettings(folder.path());
    EXPECT_EQ(back.colour1, 255u);
    EXPECT_EQ(back.colour2, kDefaultColour2);
    EXPECT_EQ(back.callsign, "W1AW[Colors]color #1=16711680color #2=0");
}

TEST(HostileInput, EveryMergeRecordStaysOneLineOfElevenFields) {
    QsoGroup single;
    QsoGroup multiple;
    // A call with a CR inside, as an ADIF field may carry it, and a callsign with a LF.
    single.Append(" 20M CW    08-01-02 K1\rAB           United\nStates            ");
    multiple.Append(" 40M RTTY  08-01-02 JA1AA           Jap\r\nan                    ");
    const auto lines = BuildMergeSource(BuildSheetRows(single, multiple), "W1\r\nAW");
    ASSERT_EQ(lines.size(), 1 + kRowsPerPage);
    EXPECT_EQ(lines[1], "1,20M,CW,K1AB,08,01,02,UnitedStates,W1AW,1,1");
    EXPECT_EQ(lines[2], "2,40M,RTTY,JA1AA,08,01,02,Japan,W1AW,1,1");
    for (const auto& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_LE(std::count(line.begin(), line.end(), ','), 10) << line;
    }
}

}  // namespace
}  // namespace quillmark
