#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/errors.h"
#include "core/large_memory.h"
#include "core/qso_group.h"

namespace quillmark {
namespace {

std::string Line(std::string_view band, std::string_view mode, std::string_view call,
                 std::string_view date = "08-01-01") {
    auto pad = [](std::string_view text, size_t width, bool right) {
        std::string padding(width > text.size() ? width - text.size() : 0, ' ');
        return right ? padding + std::string(text) : std::string(text) + padding;
    };
    return pad(band, 4, true) + " " + pad(mode, 5, false) + " " + std::string(date) + " " +
           pad(call, 16, false) + "Somewhere";
}

// The insertion as the plain walk from the first line does it, key derivation included.
size_t ReferenceInsert(std::vector<std::string>& group, const std::string& line) {
    if (group.empty()) {
        BandKeyOrThrow(line);  // refused like the real insertion, see InsertOrdered
        group.push_back(line);
        return 0;
    }
    int band = BandKeyOrThrow(line);
    int mode = ModeRank(line);
    for (size_t i = 0; i < group.size(); ++i) {
        int existingBand = BandKeyOrThrow(group[i]);
        int existingMode = ModeRank(group[i]);
        if (existingBand > band)
            continue;
        if (existingBand < band) {
            group.insert(group.begin() + static_cast<std::ptrdiff_t>(i), line);
            return i;
        }
        if (existingMode < mode)
            continue;
        if (existingMode > mode) {
            group.insert(group.begin() + static_cast<std::ptrdiff_t>(i), line);
            return i;
        }
        if (CallKey(group[i]) <= CallKey(line))
            continue;
        group.insert(group.begin() + static_cast<std::ptrdiff_t>(i), line);
        return i;
    }
    group.push_back(line);
    return group.size() - 1;
}

std::vector<std::string> Lines(const QsoGroup& group) {
    return group.Lines();
}

TEST(InsertSingleSorted, OrdersBandsModesAndCalls) {
    QsoGroup group;
    for (auto line :
         {Line("2M", "CW", "B1"), Line("70CM", "CW", "A1"), Line("6M", "CW", "C1"),
          Line("10M", "CW", "D1"), Line("20M", "SAT", "E1"), Line("20M", "RTTY", "F1"),
          Line("20M", "PHONE", "G1"), Line("160M", "cw", "H1"), Line("160M", "CW", "Q1ABC"),
          Line("160M", "CW", "Q1AB"), Line("160M", "CW", "0Q1A"), Line("23CM", "CW", "J1")}) {
        InsertSingleSorted(group, line);
    }
    std::vector<std::string> calls;
    group.ForEach([&](const std::string& line) { calls.emplace_back(CallOf(line)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"0Q1A", "Q1AB", "Q1ABC", "H1", "J1", "G1", "F1",
                                               "E1", "D1", "C1", "B1", "A1"}));
}

TEST(InsertSingleSorted, EqualKeysKeepTheirOrderOfArrival) {
    QsoGroup group;
    InsertSingleSorted(group, Line("20M", "CW", "Q1A", "09-05-05"));
    InsertSingleSorted(group, Line("20M", "CW", "Q1A", "01-01-01"));
    EXPECT_EQ(YearOf(group[0]), "09");
    EXPECT_EQ(YearOf(group[1]), "01");
}

TEST(InsertSingleSorted, SixteenthCharacterOfACallDoesNotCount) {
    QsoGroup group;
    InsertSingleSorted(group, Line("20M", "CW", "ABCDEFGHIJKLMNOZ"));
    InsertSingleSorted(group, Line("20M", "CW", "ABCDEFGHIJKLMNOA"));
    EXPECT_EQ(CallOf(group[1]), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(group[1].substr(35, 1), "A");
}

TEST(InsertSingleSorted, GoesBeforeTheFirstLaterLineOfAnUnorderedTail) {
    QsoGroup group;
    InsertSingleSorted(group, Line("40M", "CW", "A1"));
    InsertSingleSorted(group, Line("20M", "CW", "B1"));
    // Moved back from the multiple group: appended, out of order.
    group.Append(Line("80M", "CW", "C1"));
    group.Append(Line("2M", "CW", "E1"));
    EXPECT_EQ(InsertSingleSorted(group, Line("10M", "CW", "D1")), 3u);
    EXPECT_EQ(CallOf(group[2]), "C1");
    EXPECT_EQ(CallOf(group[3]), "D1");
    EXPECT_EQ(CallOf(group[4]), "E1");
}

TEST(InsertSingleSorted, MalformedBandsStopTheInsertion) {
    QsoGroup group;
    EXPECT_THROW(InsertSingleSorted(group, Line("", "CW", "A1")), ConversionError);
    EXPECT_TRUE(group.empty());

    InsertSingleSorted(group, Line("40M", "CW", "A1"));
    group.Append(Line("XX", "CW", "B1"));
    // The walk meets the bad line before finding a place: nothing is inserted.
    EXPECT_THROW(InsertSingleSorted(group, Line("20M", "CW", "C1")), ConversionError);
    EXPECT_EQ(group.size(), 2u);
    // A place found before the bad line is fine.
    EXPECT_EQ(InsertSingleSorted(group, Line("80M", "CW", "D1")), 0u);
}

// Random work on the real group and on the plain walk must give the same lines throughout:
// many short runs, and a few long ones that spread the group over many blocks.
void CheckAgainstThePlainWalk(unsigned seed, int steps, int checkEvery) {
    const std::vector<std::string_view> bands = {"160M", "80M",  "40M",  "30M", "20M",
                                                 "17M",  "15M",  "12M",  "10M", "6M",
                                                 "2M",   "70CM", "23CM", "",    "XX"};
    const std::vector<std::string_view> modes = {"PHONE", "CW", "RTTY", "SAT", "cw", "FT8"};
    const std::vector<std::string_view> calls = {
        "Q1A", "Q1AB", "Q1ABC", "0Q1A", "K1ABC", "W1AW", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOA"};
    std::mt19937 random(seed);
    auto pick = [&](const auto& from) { return from[random() % from.size()]; };
    QsoGroup group;
    std::vector<std::string> reference;
    for (int step = 0; step < steps; ++step) {
        std::string line =
            Line(pick(bands), pick(modes), pick(calls), std::to_string(10 + step % 90) + "-01-01");
        unsigned action = random() % 20;
        if (action < 15) {
            bool refused = false;
            try {
                ReferenceInsert(reference, line);
            } catch (const ConversionError&) {
                refused = true;
            }
            if (refused) {
                EXPECT_THROW(InsertSingleSorted(group, line), ConversionError);
            } else {
                InsertSingleSorted(group, line);
            }
        } else if (action < 16) {
            group.Append(line);
            reference.push_back(line);
        } else if (action < 18 && !reference.empty()) {
            size_t index = random() % reference.size();
            group.Remove(index);
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (action < 19 && reference.size() > 1) {
            size_t a = random() % reference.size();
            size_t b = random() % reference.size();
            group.Swap(a, b);
            std::swap(reference[a], reference[b]);
        }
        if (step % checkEvery == 0 || step == steps - 1) {
            ASSERT_EQ(Lines(group), reference) << "seed " << seed << " step " << step;
        }
    }
}

TEST(InsertSingleSorted, EqualsThePlainWalkOnRandomSequences) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        CheckAgainstThePlainWalk(seed, 120, 1);
    }
    for (unsigned seed = 1001; seed <= 1003; ++seed) {
        CheckAgainstThePlainWalk(seed, 3000, 250);
    }
}

TEST(QsoGroupBlocks, ManyLinesKeepIndexAccessAndOrder) {
    QsoGroup group;
    for (int i = 0; i < 3000; ++i) {
        group.Insert(group.size() / 2, std::to_string(i));
    }
    for (int i = 0; i < 1000; ++i) {
        group.Remove(i);
    }
    std::vector<std::string> all = group.Lines();
    ASSERT_EQ(all.size(), 2000u);
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(group[i], all[i]);
    }
    EXPECT_THROW((void)group[2000], std::out_of_range);
}

// The merge sorts the added group where it stands, whatever its blocks: here a group filled
// by insertions in the middle and removals, so its blocks differ in size; many lines share
// band, mode and call, and must keep their order.
TEST(QsoGroupBlocks, MergingGivesWhatInsertingOneByOneGivesWhateverTheBlocks) {
    static const char* const kCalls[] = {"Q1A", "Q1ABCDEFGH", "Q1ABCDEFGH1", "0Q1A"};
    std::mt19937 random(11);
    QsoGroup added;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = Line(random() % 2 != 0 ? "20M" : "6M",
                                      random() % 2 != 0 ? "CW" : "PHONE", kCalls[random() % 4]) +
                                 std::to_string(i);
        added.Insert(added.size() == 0 ? 0 : random() % added.size(), line);
    }
    for (int i = 0; i < 300; ++i) {
        added.Remove(random() % added.size());
    }
    QsoGroup own;
    for (const char* call : kCalls) {
        InsertSingleSorted(own, Line("20M", "CW", call) + "own");
    }
    for (QsoGroup group : {QsoGroup{}, own}) {
        QsoGroup oneByOne = group;
        for (const QsoLine& line : added.Lines()) {
            InsertSingleSorted(oneByOne, line);
        }
        QsoGroup taken = added;
        group.MergeOrdered(taken);
        EXPECT_TRUE(taken.empty());
        EXPECT_EQ(group.Lines(), oneByOne.Lines());
        EXPECT_TRUE(group.KnownInOrder());
    }
}

TEST(QsoGroup, GivesEveryLineBackByteForByte) {
    const std::vector<QsoLine> lines = {
        " 20M CW    08-01-01 K1ABC           United States of America" + std::string(38, ' '),
        "   ", "", " 40M CW  \t  ", "  6M PHONE 08-01-01 K1ABC           \xe9 "};
    QsoGroup group;
    for (const QsoLine& line : lines) {
        group.Append(line);
    }
    EXPECT_EQ(group.Lines(), lines);
    QsoGroup copy = group;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(copy[i], lines[i]) << i;
    }
}

// Replacing and removing leave texts behind that the group reclaims now and then: every line
// must come back whole through many rounds of it, over many blocks.
TEST(QsoGroup, KeepsEveryLineThroughReplacementsAndRemovals) {
    QsoGroup group;
    std::vector<QsoLine> reference;
    for (int i = 0; i < 1500; ++i) {
        reference.push_back(std::to_string(i) + std::string(static_cast<size_t>(i % 7), ' '));
        group.Append(reference.back());
    }
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        const size_t index = random() % reference.size();
        if (round % 5 == 0 && reference.size() > 1) {
            group.Remove(index);
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (round % 5 == 1) {
            const size_t other = random() % reference.size();
            group.Swap(index, other);
            std::swap(reference[index], reference[other]);
        } else {
            reference[index] = std::string(random() % 90, 'x') + std::string(round % 3, ' ');
            group.Replace(index, reference[index]);
        }
    }
    EXPECT_EQ(group.Lines(), reference);
}

// Past a quarter megabyte of text a group holds it in huge-page chunks: lines longer than a
// chunk, copies of the group, reclaimed texts and a merge must all give every line back.
TEST(QsoGroup, KeepsEveryLineOfAGroupWhoseTextFillsHugeChunks) {
    const TextChunk rounded(kHugePageBytes + 1);
    EXPECT_EQ(rounded.capacity(), 2 * kHugePageBytes);

    QsoGroup group;
    std::vector<QsoLine> reference;
    for (int i = 0; i < 6000; ++i) {
        reference.push_back(Line("20M", "CW", "K" + std::to_string(i)) + std::string(1000, 'x') +
                            "  ");
        group.Append(reference.back());
    }
    reference.push_back(Line("40M", "CW", "W1AW") + std::string(3 * kHugePageBytes, 'y'));
    group.Append(reference.back());
    for (size_t i = 0; i < reference.size(); i += 2) {
        reference[i] = Line("6M", "PHONE", "R" + std::to_string(i));
        group.Replace(i, reference[i]);
    }
    for (size_t i = 0; i < 4000; ++i) {
        group.Remove(0);
    }
    reference.erase(reference.begin(), reference.begin() + 4000);
    const QsoGroup copy = group;
    EXPECT_EQ(group.Lines(), reference);
    EXPECT_EQ(copy.Lines(), reference);

    QsoGroup merged;
    QsoGroup added = copy;
    merged.MergeOrdered(added);
    std::vector<QsoLine> mergedLines = merged.Lines();
    std::sort(mergedLines.begin(), mergedLines.end());
    std::sort(reference.begin(), reference.end());
    EXPECT_EQ(mergedLines, reference);
}

}  // namespace
}  // namespace quillmark
