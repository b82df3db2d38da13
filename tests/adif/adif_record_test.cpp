#include <gtest/gtest.h>

#include <string>

#include "adif/adif_record.h"
#include "core/errors.h"

namespace quillmark {
namespace {

EntityRecord Entity(const char* code, const char* name) {
    EntityRecord record;
    record.name = name;
    record.adifCode = code;
    return record;
}

const EntityTable& TinyTable() {
    static const EntityTable table({
        Entity("291", "United States of America"),
        Entity("1", "Canada"),
        Entity("503", "Czech Republic"),
        Entity("291", "Second record with 291"),
        Entity("248", "Sardinia and a name longer than the column"),
    });
    return table;
}

// The import line from its fields, each padded to its column width.
std::string Line(std::string_view band, std::string_view mode, std::string_view date,
                 std::string_view call, std::string_view entity) {
    std::string line = std::string(4 - band.size(), ' ') + std::string(band) + ' ';
    line += std::string(mode) + std::string(5 - mode.size(), ' ') + ' ';
    line += std::string(date) + ' ';
    line += std::string(call) + std::string(15 - call.size(), ' ') + ' ';
    line += std::string(entity) + std::string(24 - entity.size(), ' ');
    return line + std::string(38, ' ');
}

// A record with every field; each part can be replaced to test one rule.
struct Fields {
    std::string date = "<QSO_DATE:8>20200519";
    std::string call = "<CALL:5>K2CNN";
    std::string band = "<BAND:3>20M";
    std::string freq = "";
    std::string mode = "<MODE:3>SSB";
    std::string dxcc = "<DXCC:3>291";

    std::string Text() const { return date + call + band + freq + mode + dxcc + "<EOR>"; }
};

// The record of the default fields with one change made.
template <typename Change>
std::string RecordWith(Change change) {
    Fields fields;
    change(fields);
    return fields.Text();
}

// A record the field rules accept, and the line it must become.
struct AcceptedCase {
    const char* what;
    std::string text;
    std::string line;
};

void ExpectLines(std::initializer_list<AcceptedCase> cases) {
    for (const AcceptedCase& c : cases) {
        AdifRecordResult result = ReadAdifRecord(c.text, TinyTable());
        EXPECT_TRUE(result.accepted) << c.what << ": " << result.label;
        EXPECT_EQ(result.line, c.line) << c.what;
    }
}

TEST(AdifRecord, AcceptedRecordBecomesThe98CharacterLine) {
    AdifRecordResult result = ReadAdifRecord(Fields{}.Text(), TinyTable());
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.line, " 20M PHONE 20-05-19 K2CNN           United States of America" +
                               std::string(38, ' '));
    EXPECT_EQ(result.line.size(), 98u);
}

TEST(AdifRecord, FieldRulesGiveTheseLines) {
    ExpectLines({
        {"tags and end marker in lower case; values keep their case, band is upper-cased",
         "<qso_date:8>20200519<call:5>k2cnn<band:3>20m<mode:2>CW<dxcc:3>291<eor>",
         Line("20M", "CW", "20-05-19", "k2cnn", "United States of America")},
        {"type letter in the date tag is skipped",
         RecordWith([](Fields& f) { f.date = "<QSO_DATE:8:D>20200519"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"a call tag with a type indicator is read by ADIF's rule",
         RecordWith([](Fields& f) { f.call = "<CALL:5:S>K2CNN"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"no range check on month and day",
         RecordWith([](Fields& f) { f.date = "<QSO_DATE:8>20201399"; }),
         Line("20M", "PHONE", "20-13-99", "K2CNN", "United States of America")},
        {"two-digit call length", RecordWith([](Fields& f) { f.call = "<CALL:12>Q1ABCDEFGHIJ"; }),
         Line("20M", "PHONE", "20-05-19", "Q1ABCDEFGHIJ", "United States of America")},
        {"call cut to 15", RecordWith([](Fields& f) { f.call = "<CALL:18>Q1ABCDEFGHIJKLMNOP"; }),
         Line("20M", "PHONE", "20-05-19", "Q1ABCDEFGHIJKLM", "United States of America")},
        {"call of length 0", RecordWith([](Fields& f) { f.call = "<CALL:0>"; }),
         Line("20M", "PHONE", "20-05-19", "", "United States of America")},
        {"mode of length 0 is RTTY", RecordWith([](Fields& f) { f.mode = "<MODE:0>"; }),
         Line("20M", "RTTY", "20-05-19", "K2CNN", "United States of America")},
        {"lower-case ssb is PHONE", RecordWith([](Fields& f) { f.mode = "<MODE:3>ssb"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"band wins over a disagreeing frequency",
         RecordWith([](Fields& f) { f.freq = "<FREQ:5>7.050"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"empty band falls back to the frequency", RecordWith([](Fields& f) {
             f.band = "<BAND:0>";
             f.freq = "<FREQ:6>14.074";
         }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"decimal comma", RecordWith([](Fields& f) {
             f.band = "";
             f.freq = "<FREQ:5>7,050";
         }),
         Line("40M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"6 m from the frequency", RecordWith([](Fields& f) {
             f.band = "";
             f.freq = "<FREQ:6>50.313 ";
         }),
         Line("6M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"70cm band written by the file", RecordWith([](Fields& f) { f.band = "<BAND:4>70cm"; }),
         Line("70CM", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"band longer than four keeps its last four",
         RecordWith([](Fields& f) { f.band = "<BAND:5>2190m"; }),
         Line("190M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"code no entity has shows the code", RecordWith([](Fields& f) { f.dxcc = "<DXCC:3>999"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "999")},
        {"codes compare as text", RecordWith([](Fields& f) { f.dxcc = "<DXCC:3>001"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "001")},
        {"entity name cut to 24", RecordWith([](Fields& f) { f.dxcc = "<DXCC:3>248"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "Sardinia and a name long")},
        {"fields whose names contain the six are not taken for them",
         "<MY_DXCC:3>001<SUBMODE:3>USB<QSO_DATE_OFF:8>19990101<BAND_RX:3>40M<FREQ_RX:3>7.0"
         "<STATION_CALLSIGN:4>Q1ZZ<QSO_DATE:8>20200519<CALL:4>Q1AB<FREQ:4>3.51<MODE:2>CW"
         "<DXCC:1>1<EOR>",
         Line("80M", "CW", "20-05-19", "Q1AB", "Canada")},
        {"two records on one line: the first occurrence of each tag, one missing from the "
         "first taken from the second",
         "<QSO_DATE:8>20200101<CALL:4>Q1AA<BAND:3>20M<MODE:2>CW<EOR>"
         "<QSO_DATE:8>20200102<CALL:4>Q1BB<BAND:3>40M<MODE:3>SSB<DXCC:3>503<EOR>",
         Line("20M", "CW", "20-01-01", "Q1AA", "Czech Republic")},
        {"control characters inside values become blanks, so the stored line stays one line",
         "<QSO_DATE:8>20200519<CALL:5>Q1\rAB<BAND:3>20M<MODE:2>CW<DXCC:3>2\t1<EOR>",
         Line("20M", "CW", "20-05-19", "Q1 AB", "2 1")},
    });
}

TEST(AdifRecord, BandFromFrequencyTableThenRanges) {
    const std::pair<const char*, const char*> cases[] = {
        // The whole-megahertz table, also where it is wider than the band.
        {"1.830", "160M"},
        {"1.0", "160M"},
        {"1.999", "160M"},
        {"3.5", "80M"},
        {"3.0", "80M"},
        {"7.074", "40M"},
        {"7.9", "40M"},
        {"10.136", "30M"},
        {"10.9", "30M"},
        {"14.074", "20M"},
        {"14.99", "20M"},
        {"18.1", "17M"},
        {"21.0", "15M"},
        {"24.9", "12M"},
        {"28.0", "10M"},
        {"29.6", "10M"},
        {"29.99", "10M"},
        {"50.313", "6M"},
        {"144.174", "2M"},
        {"145.8", "2M"},
        // The band ranges, ends included: no decimal point, leading zeros, the other bands.
        {"14", "20M"},
        {"014.074", "20M"},
        {"0014", "20M"},
        {"28", "10M"},
        {"4.000", "80M"},
        {"4.0000001", ""},
        {"5.357", "60M"},
        {"5.06", "60M"},
        {"5.0599", ""},
        {"5.45", "60M"},
        {"5.4500001", ""},
        {"18", ""},
        {"24,890", ""},  // the record reader turns a decimal comma into a point first
        {"51.0", "6M"},
        {"54", "6M"},
        {"54.0001", ""},
        {"146.52", "2M"},
        {"148", "2M"},
        {"148.5", ""},
        {"432.1", "70CM"},
        {"420", "70CM"},
        {"450.000", "70CM"},
        {"450.001", ""},
        // No number, or a number in no band.
        {".5", ""},
        {"", ""},
        {"4.5", ""},
        {"11", ""},
        {"1296.2", ""},
        {"146.52.1", ""},
        {"146 MHz", ""},
        {"-14.074", ""},
        {"+14", ""},
        {"99999999999999999999999", ""},
    };
    for (const auto& [frequency, band] : cases) {
        EXPECT_EQ(BandOfFrequency(frequency), band) << frequency;
    }
}

TEST(AdifRecord, RejectionsCarryTheFirstFailedRuleAndTheRecordText) {
    struct Case {
        const char* what;
        std::string text;
        std::string_view label;
    };
    const Case cases[] = {
        {"no date", RecordWith([](Fields& f) { f.date = ""; }), kNoDateLabel},
        {"only QSO_DATE_OFF", RecordWith([](Fields& f) { f.date = "<QSO_DATE_OFF:8>20200519"; }),
         kNoDateLabel},
        {"seven-digit date", RecordWith([](Fields& f) { f.date = "<QSO_DATE:7>2020051"; }),
         kDateErrorLabel},
        {"letters in the date", RecordWith([](Fields& f) { f.date = "<QSO_DATE:8>2020O519"; }),
         kDateErrorLabel},
        {"no call", RecordWith([](Fields& f) { f.call = "<STATION_CALLSIGN:4>Q1ZZ"; }),
         kNoCallLabel},
        {"neither band nor frequency", RecordWith([](Fields& f) { f.band = "<BAND_RX:3>20M"; }),
         kNoBandLabel},
        {"empty band and frequency", RecordWith([](Fields& f) {
             f.band = "<BAND:0>";
             f.freq = "<FREQ:0>";
         }),
         kNoBandLabel},
        {"no mode", RecordWith([](Fields& f) { f.mode = "<SUBMODE:3>USB"; }), kNoModeLabel},
        {"no dxcc", RecordWith([](Fields& f) { f.dxcc = "<MY_DXCC:3>291"; }), kNoDxccLabel},
        {"dxcc 0", RecordWith([](Fields& f) { f.dxcc = "<DXCC:1>0"; }), kNoDxccLabel},
        {"dxcc of length 0", RecordWith([](Fields& f) { f.dxcc = "<DXCC:0>"; }), kNoDxccLabel},
        {"whole megahertz in no band", RecordWith([](Fields& f) {
             f.band = "";
             f.freq = "<FREQ:2>11";
         }),
         kUnknownBandLabel},
        {"frequency outside the table and every range", RecordWith([](Fields& f) {
             f.band = "";
             f.freq = "<FREQ:3>4.5";
         }),
         kUnknownBandLabel},
        {"band that gives no sort key", RecordWith([](Fields& f) { f.band = "<BAND:5>1.25m"; }),
         kUnknownBandLabel},
        {"several fields missing: only the first rule counts", RecordWith([](Fields& f) {
             f.call = "";
             f.mode = "";
             f.dxcc = "";
         }),
         kNoCallLabel},
    };
    for (const Case& c : cases) {
        AdifRecordResult result = ReadAdifRecord(c.text, TinyTable());
        EXPECT_FALSE(result.accepted) << c.what;
        EXPECT_EQ(result.label, c.label) << c.what;
        EXPECT_EQ(result.loggedText, c.text) << c.what;
    }
}

TEST(AdifRecord, DateErrorLogsTheUntrimmedRecord) {
    std::string joined = "  <QSO_DATE:8>2020-5-1<CALL:4>Q1AB<EOR>\t";
    AdifRecord record{joined, std::string_view(joined).substr(2, joined.size() - 3)};
    AdifRecordResult result = ReadAdifRecord(record, TinyTable());
    EXPECT_EQ(result.label, kDateErrorLabel);
    EXPECT_EQ(result.loggedText, joined);

    AdifRecordResult missing =
        ReadAdifRecord(AdifRecord{joined, std::string_view(joined).substr(20)}, TinyTable());
    EXPECT_EQ(missing.label, kNoDateLabel);
    EXPECT_EQ(missing.loggedText, std::string_view(joined).substr(20));
}

TEST(AdifRecord, MalformedLengthsStopWithAConversionError) {
    const std::string cases[] = {
        RecordWith([](Fields& f) { f.call = "<CALL:1>K"; }),
        RecordWith([](Fields& f) { f.call = "<CALL:X>K"; }),
        RecordWith([](Fields& f) { f.mode = "<MODE:>CW"; }),
        RecordWith([](Fields& f) { f.dxcc = "<DXCC:-3>291"; }),
        "<QSO_DATE:8>20200519<CALL:",
    };
    for (const auto& text : cases) {
        EXPECT_THROW(ReadAdifRecord(text, TinyTable()), ConversionError) << text;
    }
    try {
        ReadAdifRecord(RecordWith([](Fields& f) { f.call = "<CALL:1>K"; }), TinyTable());
    } catch (const ConversionError& error) {
        EXPECT_NE(std::string(error.what()).find("'1>'"), std::string::npos) << error.what();
    }
    // A malformed length after a failed rule is never reached.
    EXPECT_NO_THROW(ReadAdifRecord(RecordWith([](Fields& f) {
                                       f.band = "";
                                       f.mode = "<MODE:X>CW";
                                   }),
                                   TinyTable()));
}

TEST(AdifRecord, BandFromRecordReadsTheTagsInAnyCase) {
    EXPECT_FALSE(BandFromRecord("<CALL:4>Q1AB<EOR>").found);
    EXPECT_EQ(BandFromRecord("<band:3>20m <freq:5>7.050<eor>").band, "20M");
    EXPECT_EQ(BandFromRecord("<Freq:6>14,074<eor>").band, "20M");
    EXPECT_EQ(BandFromRecord("<FREQ:7>146,520<eor>").band, "2M");
    EXPECT_EQ(BandFromRecord("<FREQ:2>14<eor>").band, "20M");
    AdifBand outside = BandFromRecord("<FREQ:5>4.357<EOR>");
    EXPECT_TRUE(outside.found);
    EXPECT_EQ(outside.band, "");
}

// A tag with ADIF's data-type indicator is read by ADIF's rule; the same tag without it keeps
// the one-digit reading, so logs without indicators import as they always did.
TEST(AdifRecord, TypedTagsAreReadByAdifsRule) {
    ExpectLines({
        {"typed mode", RecordWith([](Fields& f) { f.mode = "<MODE:2:S>CW"; }),
         Line("20M", "CW", "20-05-19", "K2CNN", "United States of America")},
        {"typed mode in lower case", RecordWith([](Fields& f) { f.mode = "<mode:3:e>ssb"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"typed code", RecordWith([](Fields& f) { f.dxcc = "<DXCC:3:N>503"; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "Czech Republic")},
        {"typed call of one character", RecordWith([](Fields& f) { f.call = "<CALL:1:S>K"; }),
         Line("20M", "PHONE", "20-05-19", "K", "United States of America")},
        {"typed call of two length digits",
         RecordWith([](Fields& f) { f.call = "<CALL:12:S>Q1ABCDEFGHIJ"; }),
         Line("20M", "PHONE", "20-05-19", "Q1ABCDEFGHIJ", "United States of America")},
        {"every tag typed",
         "<QSO_DATE:8:D>20200519<CALL:5:S>K2CNN<BAND:3:E>20m<MODE:2:E>CW<DXCC:3:N>291<EOR>",
         Line("20M", "CW", "20-05-19", "K2CNN", "United States of America")},
        // Without an indicator the one-digit rule reads "1" and takes the ">"; ADIF's reading
        // names a mode, so that counts.
        {"untyped two-digit length naming an ADIF mode",
         RecordWith([](Fields& f) { f.mode = "<MODE:10>SSB       "; }),
         Line("20M", "PHONE", "20-05-19", "K2CNN", "United States of America")},
        {"a \"<\" in the type part makes no typed tag",
         RecordWith([](Fields& f) { f.mode = "<MODE:2:<X>CW"; }),
         Line("20M", "RTTY", "20-05-19", "K2CNN", "United States of America")},
    });
}

// Where the one-digit reading of the MODE tag gives another value than ADIF's reading of the
// same tag, and ADIF's names an ADIF mode, ADIF's counts; everywhere else the one-digit one.
TEST(AdifRecord, ModeTagsTheOneDigitReadingMisreads) {
    const auto withMode = [](const char* mode) {
        return RecordWith([mode](Fields& f) { f.mode = mode; });
    };
    const auto line = [](const char* mode) {
        return Line("20M", mode, "20-05-19", "K2CNN", "United States of America");
    };
    ExpectLines({
        {"digital voice as every logger writes it", withMode("<MODE:12>DIGITALVOICE"),
         line("PHONE")},
        {"digital voice in lower case", withMode("<mode:12>digitalvoice"), line("PHONE")},
        {"a length with a leading zero", withMode("<MODE:03>SSB"), line("PHONE")},
        {"two leading zeros", withMode("<MODE:002>CW"), line("CW")},
        {"a submode of SSB written as the mode", withMode("<MODE:03>USB"), line("PHONE")},
        {"a data mode stays RTTY", withMode("<MODE:04>MFSK"), line("RTTY")},
        // Not a mode of ADIF's list: the one-digit reading stands, as it always has.
        {"a two-digit length of no ADIF mode", withMode("<MODE:12>VOICE DIGITAL"), line("RTTY")},
        {"one digit, as written", withMode("<MODE:3>SSB"), line("PHONE")},
        {"one digit, a length past the value", withMode("<MODE:4>CW  "), line("CW")},
        {"a digital-voice submode on its own tag does not change the mode",
         RecordWith([](Fields& f) { f.mode = "<MODE:12>DIGITALVOICE<SUBMODE:6>FREEDV"; }),
         line("PHONE")},
    });
    EXPECT_EQ(ModeFromRecord("<MODE:12>DIGITALVOICE<EOR>"), "PHONE");
}

// The award's propagation rules, applied once the field rules have accepted the record.
TEST(AdifRecord, PropagationModes) {
    struct Case {
        const char* propMode;
        const char* line;  // nullptr: rejected
        std::string_view label;
    };
    const std::string sat = Line("70CM", "SAT", "20-05-19", "K2CNN", "United States of America");
    const std::string direct =
        Line("70CM", "PHONE", "20-05-19", "K2CNN", "United States of America");
    const Case cases[] = {
        {"<PROP_MODE:3>SAT", sat.c_str(), {}},
        {"<prop_mode:5:E> sat ", sat.c_str(), {}},
        {"<PROP_MODE:2>TR", direct.c_str(), {}},
        {"<PROP_MODE:3>EME", direct.c_str(), {}},
        {"<PROP_MODE:0>", direct.c_str(), {}},
        {"<PROP_MODE:3>RPT", nullptr, "Not valid for DXCC (PROP_MODE RPT): "},
        {"<PROP_MODE:3>ech", nullptr, "Not valid for DXCC (PROP_MODE ECH): "},
        {"<PROP_MODE:8>INTERNET", nullptr, "Not valid for DXCC (PROP_MODE INTERNET): "},
        {"<PROP_MODE:3>IRL", nullptr, "Not valid for DXCC (PROP_MODE IRL): "},
        // A PROP_MODE inside another field's value is no field.
        {"<COMMENT:16><PROP_MODE:3>RPT", direct.c_str(), {}},
    };
    for (const Case& c : cases) {
        Fields fields;
        fields.band = "<BAND:4>70CM";
        fields.mode = std::string(c.propMode) + "<MODE:2>FM";
        // The result's texts are views into the record text, which must outlive them.
        const std::string record = fields.Text();
        AdifRecordResult result = ReadAdifRecord(record, TinyTable());
        if (c.line != nullptr) {
            EXPECT_TRUE(result.accepted) << c.propMode << ": " << result.label;
            EXPECT_EQ(result.line, c.line) << c.propMode;
        } else {
            EXPECT_FALSE(result.accepted) << c.propMode;
            EXPECT_EQ(result.label, c.label) << c.propMode;
            EXPECT_EQ(result.loggedText, record) << c.propMode;
        }
    }
    // Every rejection of the field rules keeps its reason before the path is looked at.
    Fields noCode;
    noCode.dxcc = "<PROP_MODE:3>RPT";
    EXPECT_EQ(ReadAdifRecord(noCode.Text(), TinyTable()).label, kNoDxccLabel);
    Fields noBand;
    noBand.band = "<PROP_MODE:3>RPT<FREQ:4>4.55";
    EXPECT_EQ(ReadAdifRecord(noBand.Text(), TinyTable()).label, kUnknownBandLabel);
}

}  // namespace
}  // namespace quillmark
