#include <gtest/gtest.h>

#include <map>
#include <string>

#include "adif/adif_import.h"
#include "core/text_file.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// Counts of each rejection label in a bad-records file.
std::map<std::string, size_t> LabelCounts(const std::filesystem::path& badFile) {
    std::map<std::string, size_t> counts;
    auto lines = ReadTextLines(badFile);
    for (size_t i = 0; i < lines.size(); i += 2) {
        ++counts[lines[i]];
    }
    return counts;
}

EntityTable UsaOnly() {
    EntityRecord usa;
    usa.name = "United States of America";
    usa.adifCode = "291";
    return EntityTable({usa});
}

struct Expected {
    const char* file;
    size_t added;
    size_t rejected;
    std::map<std::string, size_t> labels;
};

void ImportAndCheck(const std::filesystem::path& source, const Expected& expected) {
    test::TempFolder program;
    test::TempFolder work;
    auto copy = work / source.filename().string();
    std::filesystem::copy_file(source, copy);
    EntityTable names = UsaOnly();
    QsoGroups groups;

    ImportResult result = RunAdifImport(program.path(), copy.string(), groups, names);

    ASSERT_EQ(result.outcome, ImportOutcome::Completed) << expected.file << ": " << result.message;
    EXPECT_EQ(result.added, expected.added) << expected.file;
    EXPECT_EQ(result.rejected, expected.rejected) << expected.file;
    EXPECT_EQ(LabelCounts(result.badRecordsFile), expected.labels) << expected.file;
    auto stored = ReadTextLines(program / "qsl_1.tnv");
    EXPECT_EQ(stored.size(), expected.added) << expected.file;
    for (const auto& line : stored) {
        EXPECT_EQ(line.size(), 98u) << expected.file << ": " << line;
        EXPECT_TRUE(BandKey(line).has_value()) << line;
    }
}

// The logs of other programs lie beside the checkout, not in it.
class AdifRealData : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(test::RealDataFolder())) {
            GTEST_SKIP() << "the real logs are not beside the checkout";
        }
    }
};

TEST_F(AdifRealData, EveryLogImportsWithTheCountsTheRulesGive) {
    const Expected cases[] = {
        {"clublog-export_ki2d_ham2k-samples.adi", 14, 0, {}},
        {"hamrs-1.0.6-pota_ki2d_ham2k-samples.adi", 0, 72, {{"No DXCC field: ", 72}}},
        {"logger32-4.0_k0xm_ham2k-samples.adi", 1014, 1, {{"No DXCC field: ", 1}}},
        {"logic-10_nu4b_ham2k-samples.adi", 138, 1, {{"No DXCC field: ", 1}}},
        {"lotw-detail-report_ki2d_ham2k-samples.adi", 13, 0, {}},
        {"mixw-3.2_wo7r_ham2k-samples.adi", 13, 1, {{"No DXCC field: ", 1}}},
        {"n1mm-logger-plus_arrldx-cw_ki2d_ham2k-samples.adi", 0, 25, {{"No DXCC field: ", 25}}},
        // No DXCC fields at all: WSJT-X leaves the entity to the reader.
        {"wsjtx-2.6.1_kk7knb_stevenmburns-wsjtx-logs.adi", 0, 528, {{"No DXCC field: ", 528}}},
    };
    for (const Expected& expected : cases) {
        ImportAndCheck(test::RealDataFolder() / expected.file, expected);
    }
}

TEST_F(AdifRealData, ClubLogLinesCarryTheirFields) {
    test::TempFolder program;
    test::TempFolder work;
    auto copy = work / "clublog.adi";
    std::filesystem::copy_file(test::RealDataFolder() / "clublog-export_ki2d_ham2k-samples.adi",
                               copy);
    EntityTable names = UsaOnly();
    QsoGroups groups;
    ASSERT_EQ(RunAdifImport(program.path(), copy.string(), groups, names).outcome,
              ImportOutcome::Completed);
    // The first record of the log: K2CNN on 20M SSB, entity 291; and OL90ROH, whose code the
    // table lacks.
    auto lines = groups.single.Lines();
    auto has = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has(" 20M PHONE 20-05-19 K2CNN           United States of America"));
    EXPECT_TRUE(has(" 20M PHONE 20-05-19 OL90ROH         503                     "));
    EXPECT_TRUE(has(" 20M RTTY  20-05-20 WD4C            United States of America"));
}

}  // namespace
}  // namespace quillmark
