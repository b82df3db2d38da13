/*
 * Tests the RTF code from escaping and tokenizing up to the letter merge. BuiltDocument collects
 * inserted text and turns a span of it into a table, ReadMergeDataFromRtf reads such a table back
 * as field names and records, and MergeRtfLetters fills copies of a template with them. Most
 * results are read back through the tokenizer as plain text or table rows, so the tests depend on
 * the meaning of the output and look at raw RTF only where the markup itself matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtf/rtf.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_merge.h"
#include "support/case_name.h"
#include "support/rtf_text.h"

namespace quillmark {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows TableRowsOf(const std::string& rtf) {
    return ReadRtfTableRows(TokenizeRtf(rtf, "test.rtf"));
}

// A field as the template holds it.
std::string Field(const std::string& instruction, const std::string& shown = "x") {
    // The instruction and the last shown result are separate groups. A merge replaces the whole
    // field, while a field it does not handle keeps both.
    return "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + shown + "}}";
}

TEST(RtfEscape, EscapesWhatRtfWouldReadAsMarkup) {
    EXPECT_EQ(RtfEscape("a\\b{c}d"), "a\\\\b\\{c\\}d");
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // "a" of "ao" would become part of the escape.
    EXPECT_EQ(RtfEscape("Cura\xE7"
                        "ao"),
              "Cura\\'e7ao");
    // A byte above 7F may be negative as a char; the escape must still have exactly two hex
    // digits.
    EXPECT_EQ(RtfEscape("\xFF"), "\\'ff");
    // The tab becomes a control word whose closing space is not text. The control byte, CR and LF
    // are dropped.
    EXPECT_EQ(RtfEscape("a\tb\x01\r\nc"), "a\\tab bc");
}

TEST(RtfEscape, EscapedTextReadsBackUnchanged) {
    const std::string value = "Sao Tom\xE9 & {Principe} \\ 100%";
    EXPECT_EQ(PlainTextOf("{\\rtf1 " + RtfEscape(value) + "}"), value);
}

TEST(RtfReader, DecodesEscapesUnicodeAndSkipsDestinations) {
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\unknown hidden}"
        "A\\'e9\\u8364?\\uc0\\u233 B{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}";
    EXPECT_EQ(PlainTextOf(rtf),
              "A\xE9?\xE9"
              "B7\n");
}

struct DamagedCase {
    std::string bytes;
    std::string message;
};

class RtfDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(RtfDamaged, IsRefusedWithAMessageNamingTheFile) {
    try {
        TokenizeRtf(GetParam().bytes, "sheet.doc");
        FAIL() << "accepted";
    } catch (const RtfError& error) {
        const std::string message = error.what();
        // The file name and the reason are looked for separately, so the rest of the wording may
        // change.
        EXPECT_NE(message.find("\"sheet.doc\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

// The first four are recognised by how they begin, the last two by their groups. The 100000 braces
// are never closed either, yet the answer must be "too deeply": the depth has to be checked while
// reading, not at the end.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfDamaged,
    ::testing::Values(DamagedCase{std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest",
                                  "Word 97-2003 binary document"},
                      DamagedCase{"PK\x03\x04word/document.xml", "DOCX or ODT"},
                      DamagedCase{"", "empty file"},
                      DamagedCase{"plain text", "Rich Text Format (RTF)"},
                      DamagedCase{"{\\rtf1 {\\b unclosed", "ends inside a group"},
                      DamagedCase{"{\\rtf1 " + std::string(100000, '{'), "too deeply"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) {
        return test::CaseName(info.param.message);
    });

TEST(RtfReader, HostileNumbersAndBinaryRunsStayInsideTheText) {
    // A parameter far beyond int and a \bin longer than the file must not overflow or overrun.
    const std::string rtf = "{\\rtf1 \\fs99999999999999999999 A\\bin999999999 xyz";
    // The \bin run claims more bytes than are left, and the group is never closed.
    EXPECT_THROW(TokenizeRtf(rtf, "x"), RtfError);
    const std::vector<RtfToken> tokens =
        TokenizeRtf("{\\rtf1 \\fs99999999999999999999 A\\bin2 {}B}", "x");
    // \bin2 takes the two bytes after its space, "{}", as binary data, so they neither open a
    // group nor reach the text.
    EXPECT_EQ(RtfPlainText(tokens, 0, tokens.size()), "AB");
}

TEST(BuiltDocument, InsertedLinesBecomeATableOfOneRowPerParagraph) {
    BuiltDocument document;
    // Starts empty and is widened by each insertion, so that after the loop it covers all three
    // lines.
    TextSpan span;
    for (const char* line : {"A,B,C", "1,2", "x{y},\\z,\xE9"}) {
        document.InsertAfter(span, line);
        document.InsertParagraphAfter(span);
    }
    document.ConvertToTable(span, ",");

    const std::string rtf = document.ToRtf(true);

    // The second line has one cell too few and is filled up with an empty one. Braces, backslash
    // and the E9 byte must survive the way into RTF and back.
    EXPECT_EQ(TableRowsOf(rtf), (Rows{{"A", "B", "C"}, {"1", "2", ""}, {"x{y}", "\\z", "\xE9"}}));
    EXPECT_EQ(Count(rtf, "\\row"), 3u);
    EXPECT_NE(rtf.find("\\clbrdrt"), std::string::npos);
    EXPECT_EQ(document.ToRtf(false).find("\\clbrdrt"), std::string::npos);
    // A span that already is a table cannot be converted again.
    EXPECT_THROW(document.ConvertToTable(span, ","), std::invalid_argument);
}

TEST(BuiltDocument, TextBeforeTheTableStaysAParagraph) {
    BuiltDocument document;
    TextSpan title;
    document.InsertAfter(title, "Title\r\n");
    // An empty span at the end of the title. Text inserted there widens this span only, so the
    // title stays out of the table.
    TextSpan table{title.end, title.end};
    document.InsertAfter(table, "a;b");
    document.ConvertToTable(table, ";");

    const std::string rtf = document.ToRtf(false);

    // CR LF counts as one paragraph end, and each cell reads back as a line of its own. The row
    // needed no paragraph end after it.
    EXPECT_EQ(PlainTextOf(rtf), "Title\na\nb\n");
    EXPECT_EQ(TableRowsOf(rtf), (Rows{{"a", "b"}}));
}

MergeData ThreeRecords() {
    return {{"ID", "NAME", "PAGE"}, {{"1", "Ann", "1"}, {"2", "Bob", "1"}, {"3", "Cy", "2"}}};
}

// On the first copy PAGE and ID come from record 1, then NEXT moves on to record 2, whose name is
// Bob. The second copy starts with record 3, and its NEXT finds no more records, so the name stays
// empty. The quoted "Name" also shows that case does not matter.
TEST(LetterMerge, NextFieldsPutSeveralRecordsOnEachCopy) {
    const std::string templateRtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\sectd\\pard P" + Field("MERGEFIELD PAGE") + ": " +
        Field("MERGEFIELD ID") + Field("NEXT", "") + "," + Field("MERGEFIELD \"Name\"") + "\\par}";

    const std::string merged = MergeRtfLetters(templateRtf, ThreeRecords(), "t.rtf");

    // Records 1 and 2 on the first copy, record 3 on the second with an empty place.
    EXPECT_EQ(PlainTextOf(merged), "P1: 1,Bob\nP2: 3,\n");
    // The newline in the search text keeps \sectd from being counted. Two copies have one break
    // between them.
    EXPECT_EQ(Count(merged, "\\sect\n"), 1u);
    EXPECT_EQ(Count(merged, "\\fonttbl"), 1u);
    EXPECT_EQ(merged.find("MERGEFIELD"), std::string::npos);
}

TEST(LetterMerge, WithoutNextEveryRecordGetsItsOwnCopy) {
    const std::string merged = MergeRtfLetters(
        "{\\rtf1 \\pard " + Field("MERGEFIELD NAME") + "\\par}", ThreeRecords(), "t.rtf");

    EXPECT_EQ(PlainTextOf(merged), "Ann\nBob\nCy\n");
    EXPECT_EQ(Count(merged, "\\sect\n"), 2u);
}

TEST(LetterMerge, EveryCopyStartsOnANewPageEvenAfterAContinuousBreak) {
    // As a word processor saves it: the first section's break is "continuous".
    const std::string templateRtf = "{\\rtf1 \\sectd\\sbknone\\pard " + Field("MERGEFIELD NAME") +
                                    "\\par\\sect\\sectd\\sbknone x\\par}";

    const std::string merged = MergeRtfLetters(templateRtf, ThreeRecords(), "t.rtf");

    // Only the break inside each copy keeps its kind.
    EXPECT_EQ(Count(merged, "\\sbknone"), 3u);
    // The template's own break is followed directly by \sectd and has no newline, so only the two
    // breaks between the three copies are counted.
    EXPECT_EQ(Count(merged, "\\sect\n"), 2u);
    EXPECT_EQ(PlainTextOf(merged), "Ann\nx\nBob\nx\nCy\nx\n");
}

TEST(LetterMerge, ValuesAreEscapedAndKeepTheFieldsLook) {
    MergeData data{{"V"}, {{"{a}\\b \xE9"}}};
    const std::string templateRtf =
        "{\\rtf1 \\pard {\\field{\\*\\fldinst MERGEFIELD V}{\\fldrslt\\b\\fs28 <<V>>}}\\par}";

    const std::string merged = MergeRtfLetters(templateRtf, data, "t.rtf");

    // The value takes the place of <<V>> inside the result group, behind its formatting words, and
    // is escaped there.
    EXPECT_NE(merged.find("{\\b\\fs28 \\{a\\}\\\\b \\'e9}"), std::string::npos) << merged;
    EXPECT_EQ(PlainTextOf(merged), "{a}\\b \xE9\n");
}

TEST(LetterMerge, OtherFieldsAndTheHeaderStayAsWritten) {
    const std::string templateRtf =
        "{\\rtf1{\\*\\mailmerge\\mmmaintypeletters}"
        "{\\colortbl;\\red255\\green0\\blue0;}\\pard " +
        Field("PAGE", "9") + "\\par}";

    const std::string merged = MergeRtfLetters(templateRtf, {{"V"}, {{"1"}}}, "t.rtf");

    // Instruction and old result are both unchanged, so the page number can still be worked out by
    // whatever opens the document.
    EXPECT_NE(merged.find(Field("PAGE", "9")), std::string::npos);
    EXPECT_NE(merged.find("\\colortbl"), std::string::npos);
    // The merged document is no longer bound to a data source.
    EXPECT_EQ(merged.find("mailmerge"), std::string::npos);
}

TEST(LetterMerge, AFieldTheDataSourceLacksIsNamed) {
    try {
        MergeRtfLetters("{\\rtf1 " + Field("MERGEFIELD SURNAME") + "}", ThreeRecords(), "t.rtf");
        FAIL() << "merged";
    } catch (const RtfError& error) {
        EXPECT_NE(std::string(error.what()).find("\"SURNAME\""), std::string::npos);
    }
}

// Builds the table the way the mail merge does, as text first, and reads it from the written RTF.
// Spaces around a field name are trimmed, and the empty cell after "-," is kept so that each
// record has a value for each name.
TEST(LetterMerge, DataSourceIsTheFirstRowAsNamesAndTheRestAsRecords) {
    BuiltDocument document;
    TextSpan span;
    for (const char* line : {" ID ,NAME", "1,Ann", "-,"}) {
        document.InsertAfter(span, line);
        document.InsertParagraphAfter(span);
    }
    document.ConvertToTable(span, ",");

    const MergeData data = ReadMergeDataFromRtf(document.ToRtf(true), "data.doc");

    EXPECT_EQ(data.fieldNames, (std::vector<std::string>{"ID", "NAME"}));
    EXPECT_EQ(data.records, (Rows{{"1", "Ann"}, {"-", ""}}));
    EXPECT_THROW(ReadMergeDataFromRtf("{\\rtf1 no table\\par}", "data.doc"), RtfError);
}

}  // namespace
}  // namespace quillmark
