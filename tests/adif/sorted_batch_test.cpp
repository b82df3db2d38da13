#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "adif/sorted_batch.h"
#include "core/errors.h"

namespace quillmark {
namespace {

// Few bands, modes and calls, so that many lines share all three keys; the serial number in
// the entity columns tells equal lines apart.
std::vector<QsoLine> RandomLines(size_t count, unsigned seed) {
    static const char* const kBands[] = {"160M", " 20M", " 10M", "  6M", "  2M", "70CM"};
    static const char* const kModes[] = {"PHONE", "CW   ", "RTTY ", "SAT  "};
    static const char* const kCalls[] = {"Q1A",        "Q1AB",      "0Q1A",       "Q1ABC",
                                         "Q1ABCDEFGH", "Q1ABCDEFG", "Q1ABCDEFGZ", "Q1ABCDEFGH1"};
    std::mt19937 random(seed);
    std::vector<QsoLine> lines;
    for (size_t i = 0; i < count; ++i) {
        std::string call = kCalls[random() % 8];
        lines.push_back(std::string(kBands[random() % 6]) + " " + kModes[random() % 4] +
                        " 20-01-01 " + call + std::string(16 - call.size(), ' ') + "#" +
                        std::to_string(seed) + "-" + std::to_string(i));
    }
    return lines;
}

QsoGroup OneByOne(QsoGroup group, const std::vector<QsoLine>& lines) {
    for (const auto& line : lines) {
        InsertSingleSorted(group, line);
    }
    return group;
}

QsoGroup Batched(QsoGroup group, const std::vector<QsoLine>& lines) {
    const size_t before = group.size();
    SortedInsertBatch batch(group);
    for (const auto& line : lines) {
        batch.Add(line);
    }
    EXPECT_EQ(batch.GroupSize(), before + lines.size());
    batch.Flush();
    return group;
}

TEST(SortedInsertBatch, GivesWhatInsertingOneByOneGives) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto lines = RandomLines(300, seed);

        QsoGroup empty;
        EXPECT_EQ(Batched(empty, lines).Lines(), OneByOne(empty, lines).Lines()) << seed;

        QsoGroup ordered = OneByOne({}, RandomLines(200, seed + 100));
        EXPECT_EQ(Batched(ordered, lines).Lines(), OneByOne(ordered, lines).Lines()) << seed;

        // A line moved back from the other group stands out of order at the end.
        QsoGroup unordered = ordered;
        unordered.Append("160M PHONE 20-01-01 Q9ZZ            moved back");
        EXPECT_EQ(Batched(unordered, lines).Lines(), OneByOne(unordered, lines).Lines()) << seed;
    }
}

TEST(SortedInsertBatch, CountsWaitingLinesAndRefusesLinesWithoutBand) {
    QsoGroup group;
    group.Append(" 20M CW    20-01-01 Q1A");
    SortedInsertBatch batch(group);
    batch.Add(" 40M CW    20-01-01 Q1B");
    EXPECT_EQ(batch.GroupSize(), 2u);
    EXPECT_EQ(group.size(), 1u);
    EXPECT_THROW(batch.Add("     CW    20-01-01 Q1C"), ConversionError);
    batch.Flush();
    EXPECT_EQ(group.Lines(),
              (std::vector<QsoLine>{" 40M CW    20-01-01 Q1B", " 20M CW    20-01-01 Q1A"}));
}

TEST(SortedInsertBatch, AGroupLineWithoutBandStopsAsTheWalkWould) {
    QsoGroup group;
    group.Append("  XM CW    20-01-01 Q1A");
    SortedInsertBatch batch(group);
    EXPECT_THROW(batch.Add(" 20M CW    20-01-01 Q1B"), ConversionError);
    EXPECT_THROW(InsertSingleSorted(group, " 20M CW    20-01-01 Q1B"), ConversionError);
}

}  // namespace
}  // namespace quillmark
