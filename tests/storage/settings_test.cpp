#include <gtest/gtest.h>

#include "core/errors.h"
#include "storage/settings.h"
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

TEST(Settings, ImportOptionsAreOffUntilTurnedOnAndAreRemembered) {
    TempFolder folder;
    EXPECT_EQ(ReadImportOptions(folder.path()), ImportOptions{});
    folder.Write("quillmark.ini", "[Colors]\r\ncolor #1=1\r\n[General]\r\nCall=W1AW\r\n");

    ImportOptions chosen{.entityFromCall = true, .qslReceived = true};
    WriteImportOptions(folder.path(), chosen);
    EXPECT_EQ(folder.Read("quillmark.ini"),
              "[Colors]\r\ncolor #1=1\r\n[General]\r\nCall=W1AW\r\n[Import options]\r\n"
              "Entity from call=1\r\nSkip duplicates=0\r\nCards received only=1\r\n"
              "Leave out granted=0\r\nLeave out LoTW confirmed=0\r\n");
    EXPECT_EQ(ReadImportOptions(folder.path()), chosen);

    // The window's own settings, written at its close, leave the options as they are.
    WriteSettings(folder.path(), Settings{1, 2, "K1ABC"});
    EXPECT_EQ(ReadImportOptions(folder.path()), chosen);
    const ImportOptions others{
        .skipDuplicates = true, .notGranted = true, .notLotwConfirmed = true};
    WriteImportOptions(folder.path(), others);
    EXPECT_EQ(ReadSettings(folder.path()).callsign, "K1ABC");
    EXPECT_EQ(ReadImportOptions(folder.path()), others);
}

TEST(Settings, ImportOptionsTakeOnlyOneAsOn) {
    TempFolder folder;
    folder.Write("quillmark.ini",
                 "[import OPTIONS]\nentity from call = 1 \nSkip duplicates=yes\n"
                 "Cards received only=\nLeave out granted=2\n");
    EXPECT_EQ(ReadImportOptions(folder.path()), ImportOptions{.entityFromCall = true});
}

TEST(Settings, FeeTableIsEmptyUntilFilledInAndTakesOnlyReadableValues) {
    TempFolder folder;
    EXPECT_EQ(ReadFeeTable(folder.path()), FeeTable{});
    folder.Write("quillmark.ini",
                 "[General]\r\nCall=W1AW\r\n[application FEES]\r\nFee = 12,50\r\n"
                 "QSOs included=120\r\nFee per further QSO=USD 0.15\r\n");
    EXPECT_EQ(ReadFeeTable(folder.path()),
              (FeeTable{.fee = 1250, .qsosIncluded = 120, .furtherQsoFee = std::nullopt}));
    // Writing the other settings keeps the table.
    WriteSettings(folder.path(), ReadSettings(folder.path()));
    EXPECT_EQ(ReadFeeTable(folder.path()).qsosIncluded, 120u);
}

TEST(Settings, AmountsAreDigitsWithAtMostTwoDecimals) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"12", 1200},
        {"12.5", 1250},
        {"12,50", 1250},
        {"0.05", 5},
        {"999999999.99", 99999999999},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1.234", std::nullopt},
        {"12.", std::nullopt},
        {".5", std::nullopt},
        {"$12", std::nullopt},
        {"1 000", std::nullopt},
        {"1000000000", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseAmount(text), expected) << text;
    }
}

}  // namespace
}  // namespace quillmark
