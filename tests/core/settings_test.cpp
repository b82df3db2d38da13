#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/settings.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::TempFolder;

TEST(Settings, MissingFileGivesTheDefaults) {
    TempFolder folder;
    Settings settings = ReadSettings(folder.path());
    EXPECT_EQ(settings.colour1, 65280u);
    EXPECT_EQ(settings.colour2, 12632256u);
    EXPECT_EQ(settings.callsign, "");
}

TEST(Settings, ReadsValuesInAnyCaseAndBothNumberForms) {
    TempFolder folder;
    folder.Write("quillmark.ini",
                 "; kept\r\n[colors]\r\nCOLOR #1 = 0xFF\r\ncolor #2=255\r\n[General]\r\n"
                 "Call= IK0ABC \r\n");
    Settings settings = ReadSettings(folder.path());
    EXPECT_EQ(settings.colour1, 255u);
    EXPECT_EQ(settings.colour2, 255u);
    EXPECT_EQ(settings.callsign, "IK0ABC");
}

TEST(Settings, BadOrMissingValuesGiveTheDefaults) {
    TempFolder folder;
    folder.Write("quillmark.ini", "[Colors]\ncolor #1=green\ncolor #2=\n[General]\nCall=\n");
    Settings settings = ReadSettings(folder.path());
    EXPECT_EQ(settings.colour1, kDefaultColour1);
    EXPECT_EQ(settings.colour2, kDefaultColour2);
    EXPECT_EQ(settings.callsign, "");
}

TEST(Settings, WritingKeepsWhatElseTheFileHolds) {
    TempFolder folder;
    folder.Write("quillmark.ini",
                 "; my notes\r\n[Colors]\r\ncolor #1=1\r\n\r\n[Other]\r\nkey=value\r\n");
    WriteSettings(folder.path(), Settings{16711680, 255, "W1AW"});
    EXPECT_EQ(folder.Read("quillmark.ini"),
              "; my notes\r\n[Colors]\r\ncolor #1=16711680\r\ncolor #2=255\r\n\r\n[Other]\r\n"
              "key=value\r\n[General]\r\nCall=W1AW\r\n");
    Settings back = ReadSettings(folder.path());
    EXPECT_EQ(back.colour1, 16711680u);
    EXPECT_EQ(back.callsign, "W1AW");
}

TEST(Settings, AReadOnlyFileIsReportedAndKept) {
    TempFolder folder;
    folder.Write("quillmark.ini", "[General]\r\nCall=OLD\r\n");
    test::MakeReadOnly(folder / "quillmark.ini");
    EXPECT_THROW(WriteSettings(folder.path(), Settings{}), FileError);
    EXPECT_EQ(ReadSettings(folder.path()).callsign, "OLD");
}

}  // namespace
}  // namespace quillmark
