#include "entities/text_index.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark {
namespace {

TEST(TextIndexTest, FirstNumberStaysAndKeysOfEveryLengthAreFound) {
    TextIndex index;
    EXPECT_EQ(index.Find("K"), 0u);
    const std::string keys[] = {"",          "K",         "KG4",       "12345678",
                                "123456789", "=W1AW/KG4", "12345678x", std::string(70000, 'Q')};
    std::uint32_t number = 1;
    for (const std::string& key : keys) {
        index.Add(key, number++);
    }
    index.Add("KG4", 99);  // a later entity with the same entry does not replace the first
    index.Add("never", 0);
    number = 1;
    for (const std::string& key : keys) {
        EXPECT_EQ(index.Find(key), number++) << key.substr(0, 20);
    }
    EXPECT_EQ(index.Find("never"), 0u);
    EXPECT_EQ(index.Find("1234567"), 0u);
    EXPECT_EQ(index.Find("kg4"), 0u);
    EXPECT_EQ(index.Find(std::string("KG4\0", 4)), 0u);
    EXPECT_EQ(index.size(), std::size(keys));
}

TEST(TextIndexTest, TextsPastTheLongestKeyAreNoKeysUntilALongerKeyComes) {
    TextIndex index;
    index.Add("KG4", 1);
    index.Add("123456789", 2);
    EXPECT_EQ(index.Find("123456789"), 2u);
    EXPECT_EQ(index.Find("1234567890"), 0u);
    EXPECT_EQ(index.Find(std::string(100000, '1')), 0u);
    index.Add("1234567890", 3);
    EXPECT_EQ(index.Find("1234567890"), 3u);
    EXPECT_EQ(index.Find("KG4"), 1u);
}

// A lookup probes every beginning of a call; a long call must not cost its length
// squared in hashing, only as much as its beginnings no longer than the longest key.
TEST(TextIndexTest, ProbingEveryBeginningOfALongTextHashesOnlyTheShortOnes) {
    TextIndex index;
    index.Add("K", 1);
    index.Add("3DA", 2);
    index.Add("VP8/S", 3);
    const std::string call(1 << 14, 'Q');
    for (std::size_t length = call.size(); length > 0; --length) {
        EXPECT_EQ(index.Find(std::string_view(call).substr(0, length)), 0u);
    }
    EXPECT_LE(index.BytesHashed(), std::size_t{1 + 2 + 3 + 4 + 5});
}

TEST(TextIndexTest, StaysCorrectAcrossGrowth) {
    TextIndex index;
    for (std::uint32_t n = 1; n <= 20000; ++n) {
        index.Add("P" + std::to_string(n), n);
    }
    for (std::uint32_t n = 1; n <= 20000; ++n) {
        ASSERT_EQ(index.Find("P" + std::to_string(n)), n);
        ASSERT_EQ(index.Find("Q" + std::to_string(n)), 0u);
    }
}

}  // namespace
}  // namespace quillmark
