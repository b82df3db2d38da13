/*
 * Checks how a finished import is stored over the credits a folder already holds:
 * StoreImportedCredits replaces them when the import granted something and otherwise leaves the
 * file alone, and its result says which of the two happened.
 */
#include <gtest/gtest.h>

#include "award/granted_credits_update.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

TEST(StoreImportedCredits, AFileThatGrantsNothingKeepsTheOldCredits) {
    test::TempFolder folder;
    GrantedCredits old;
    old.Grant("Japan", kMixedColumn);
    WriteGrantedCredits(folder.path(), old);

    GrantedImport import;
    import.records = 3;
    // Three records were read but none granted a slot, as when the wrong file is chosen. Storing
    // that empty set would wipe Japan's slot.
    const GrantedCreditsUpdate update = StoreImportedCredits(folder.path(), import, "wrong.adi");
    EXPECT_FALSE(update.stored);
    EXPECT_NE(update.report.find(
                  "No granted DXCC credit in wrong.adi: the granted credits stay as they were."),
              std::string::npos)
        << update.report;
    EXPECT_EQ(ReadGrantedCredits(folder.path()).credits.Slots(), old.Slots());
}

TEST(StoreImportedCredits, AFileThatGrantsReplacesTheOldCredits) {
    test::TempFolder folder;
    GrantedCredits old;
    old.Grant("Japan", kMixedColumn);
    WriteGrantedCredits(folder.path(), old);
    GrantedImport import;
    import.records = 1;
    import.recordsWithCredits = 1;
    import.credits.Grant("Spain", kMixedColumn);

    const GrantedCreditsUpdate update = StoreImportedCredits(folder.path(), import, "lotw.adi");
    EXPECT_TRUE(update.stored);
    // On success the report is the plain import report, without the sentence about credits that
    // stay.
    EXPECT_EQ(update.report, GrantedImportReport(import));
    // The stored slots equal the imported ones exactly, so Japan's old slot is gone: the import
    // replaces and does not merge.
    EXPECT_EQ(ReadGrantedCredits(folder.path()).credits.Slots(), import.credits.Slots());
}

}  // namespace
}  // namespace quillmark
