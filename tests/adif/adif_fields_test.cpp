/*
 * Checks how ADIF text is cut into fields in three ways: walking through all of them, reading the
 * one at a given position, and looking one up by name. The cases cover well-formed tags, values
 * that look like tags, and damaged tags, where reading has to go on at the next usable one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif/adif_fields.h"

namespace quillmark {
namespace {

std::vector<std::pair<std::string, std::string>> AllFields(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> fields;
    AdifFieldCursor cursor(text);
    while (auto field = cursor.Next()) {
        // Copied into strings of the list's own, so the result does not depend on the cursor.
        fields.emplace_back(field->name, field->value);
    }
    return fields;
}

TEST(AdifFields, ReadsNamesLengthsAndTypesAsAdifDefinesThem) {
    // The 32 counts the commas and the colon of the value too. <EOR> has no length and is no
    // field, so three remain, and the first name keeps its lower case.
    auto fields = AllFields(
        "<call:5>DL1AB <Credit_Granted:32:S>DXCC_CW,DXCC_MIXED,DXCC_20m:CARD<QSL_RCVD:1>Y<EOR>");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], std::make_pair(std::string("call"), std::string("DL1AB")));
    EXPECT_EQ(fields[1].second, "DXCC_CW,DXCC_MIXED,DXCC_20m:CARD");
    EXPECT_EQ(fields[2].second, "Y");
}

TEST(AdifFields, AFieldAtAPositionTellsItsLengthAndType) {
    auto typed = AdifFieldAt("x<MODE:2:S>CW<EOR>", 1);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->value, "CW");
    EXPECT_EQ(typed->length, 2u);
    EXPECT_TRUE(typed->typed);
    // The tag fills the ten bytes 1 to 10 and the value bytes 11 and 12, so the end is 13, just
    // past the value.
    EXPECT_EQ(typed->end, 13u);
    auto untyped = AdifFieldAt("<MODE:5>CW", 0);
    ASSERT_TRUE(untyped.has_value());
    EXPECT_EQ(untyped->value, "CW");
    // The length stays as declared, although only two bytes were left for the value.
    EXPECT_EQ(untyped->length, 5u);
    EXPECT_FALSE(untyped->typed);
    EXPECT_FALSE(AdifFieldAt("<EOR>", 0).has_value());
    EXPECT_FALSE(AdifFieldAt("<MODE:2:<X>CW", 0).has_value());
}

TEST(AdifFields, AValueIsSkippedWholeSoAnAngleInsideItOpensNoField) {
    // The inner tag takes 8 bytes and its digits 3, together the 11 declared, so the next field
    // starts right after them.
    auto fields = AllFields("<COMMENT:11><DXCC:3>291<DXCC:2>80");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].second, "<DXCC:3>291");
    EXPECT_EQ(fields[1], std::make_pair(std::string("DXCC"), std::string("80")));
}

TEST(AdifFields, MalformedTagsArePassedOverAndLengthsAreClamped) {
    struct Case {
        const char* text;
        const char* name;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"<DXCC:x>291<CALL:4>K1AB", "CALL", "K1AB"},       // not a number
        {"<DXCC:>291<CALL:4>K1AB", "DXCC", std::nullopt},  // no length
        {"<:3>abc<CALL:4>K1AB", "CALL", "K1AB"},           // no name
        {"<CALL:4 K1AB", "CALL", std::nullopt},            // no ">"
        {"<CALL:99999999999999999999999>K1AB", "CALL", "K1AB"},
        {"text < 3 <call:2:s>W1", "CALL", "W1"},
        {"", "CALL", std::nullopt},
        {"<CALL:0>", "CALL", ""},
        // A "<" in the type part ends the tag: the next tag is read.
        {"<CALL:4:<DXCC:3>291", "DXCC", "291"},
        {"<CALL:4:<DXCC:3>291", "CALL", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The lookup ignores letter case: "CALL" finds <call:2:s>. <CALL:0> gives an empty value,
        // not a missing one, so presence is compared before the text.
        auto value = FindAdifField(c.text, c.name);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
        }
    }
}

}  // namespace
}  // namespace quillmark
