/*
 * Checks how an ADIF log is cut into records, on small files written to temporary folders. Byte
 * strings pass through a helper that opens a reader, skips the header and then asks for records
 * until the end, copying each result into parallel vectors that the tests compare. The header has
 * to be skipped before the first record is asked for, and the line count is taken after the last
 * one. Further tests cover line counting, text that spans read blocks, records over the size limit
 * and sources that must be refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adif/adif_reader.h"
#include "core/errors.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// The three vectors grow together, so index i means the same record in each.
struct ReadOut {
    std::vector<std::string> records;  // record texts, in order
    std::vector<std::string> joined;   // the same before trimming
    std::vector<bool> overlong;        // whether each was too long to hold
    // Runs one ahead of the lines gone through: a file of 2 lines leaves 3 here.
    size_t linesRead = 0;
};

// Reads a file the way the import loop does.
ReadOut ReadAll(const std::filesystem::path& path) {
    ReadOut out;
    AdifReader reader(path);
    reader.SkipHeader();
    while (!reader.AtEnd()) {
        // An empty result does not end the loop. A trailing record without <EOR> yields nothing,
        // for example, and AtEnd alone decides when to stop.
        if (auto record = reader.NextRecord()) {
            // The text is copied into strings of its own, because the result outlives both this
            // record and the reader.
            out.records.emplace_back(record->text);
            out.joined.emplace_back(record->joined);
            out.overlong.push_back(record->overlong);
        }
    }
    out.linesRead = reader.LinesRead();
    return out;
}

ReadOut ReadText(std::string_view bytes) {
    test::TempFolder folder;
    return ReadAll(folder.Write("log.adi", bytes));
}

TEST(AdifReader, CutsHeaderAndRecords) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> records;
    };
    // The rows pin down a cut by whole lines: a record runs to the end of the line that completes
    // its <EOR>, and the rest of the <EOH> line belongs to the header. Without <EOH>, the first
    // text after blanks or a byte-order mark decides: a field means records from the start,
    // anything else makes the whole file header. A lone CR ends a line in the rows that hold no
    // LF, and is ordinary text in the row that has one.
    const Case cases[] = {
        {"plain file, CR LF",
         "Header text\r\n<EOH>\r\n<CALL:4>Q1AB<EOR>\r\n<CALL:4>Q1CD<EOR>\r\n",
         {"<CALL:4>Q1AB<EOR>", "<CALL:4>Q1CD<EOR>"}},
        {"LF only, lower-case markers",
         "<adif_ver:5>3.1.1\n<eoh>\n<call:4>Q1AB <eor>\n",
         {"<call:4>Q1AB <eor>"}},
        {"no <EOH>, text first: everything is header", "My log\n<CALL:4>Q1AB<EOR>\n", {}},
        {"no <EOH>, a field first: there is no header",
         " \r\n<CALL:4>Q1AB<EOR>\n<CALL:4>Q1CD<EOR>\n",
         {"<CALL:4>Q1AB<EOR>", "<CALL:4>Q1CD<EOR>"}},
        {"no <EOH>, a UTF-8 byte-order mark and a field first",
         "\xEF\xBB\xBF<CALL:4>Q1AB<EOR>\n",
         {"\xEF\xBB\xBF<CALL:4>Q1AB<EOR>"}},
        {"a header that starts with a field is still a header",
         "<ADIF_VER:5>3.1.4\n<EOH>\n<CALL:4>Q1AB<EOR>\n",
         {"<CALL:4>Q1AB<EOR>"}},
        {"<EOH> on the first record's line loses that record",
         "<PROGRAMID:3>ABC<EOH><CALL:4>Q1AB<EOR>\n<CALL:4>Q1CD<EOR>\n",
         {"<CALL:4>Q1CD<EOR>"}},
        {"two records on one line make one record text",
         "<EOH>\n<CALL:4>Q1AB<EOR><CALL:4>Q1CD<EOR>\n",
         {"<CALL:4>Q1AB<EOR><CALL:4>Q1CD<EOR>"}},
        {"fields on several lines are joined with nothing between",
         "<EOH>\r\n\r\n<CALL:4>Q1AB\r\n<BAND:3>20M\r\n <EOR>\r\n\r\n",
         {"<CALL:4>Q1AB<BAND:3>20M <EOR>"}},
        {"a marker split over two lines still ends the record",
         "<EOH>\n<CALL:4>Q1AB<EO\nR> trailing text\n<CALL:4>Q1CD<EOR>",
         {"<CALL:4>Q1AB<EOR> trailing text", "<CALL:4>Q1CD<EOR>"}},
        {"a trailing record without <EOR> is dropped",
         "<EOH>\n<CALL:4>Q1AB<EOR>\n<CALL:4>Q1CD\n",
         {"<CALL:4>Q1AB<EOR>"}},
        {"a record of only <EOR> is skipped",
         "<EOH>\n  <eor>  \n<CALL:4>Q1CD<EOR>\n",
         {"<CALL:4>Q1CD<EOR>"}},
        {"old Mac line ends: CR alone ends the lines",
         "Log\r<EOH>\r<CALL:4>Q1AB\r<EOR>\r\r<CALL:4>Q1CD<EOR>\r",
         {"<CALL:4>Q1AB<EOR>", "<CALL:4>Q1CD<EOR>"}},
        {"a lone CR stays inside the line",
         "<EOH>\n<CALL:4>Q1\rAB<EOR>\r\r\n",
         {"<CALL:4>Q1\rAB<EOR>"}},
        {"empty file", "", {}},
        {"only a header", "<EOH>\r\n", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadText(c.file).records, c.records) << c.what;
    }
}

TEST(AdifReader, KeepsTheUntrimmedTextAndCountsLines) {
    ReadOut out = ReadText("h1\nh2\n<EOH>\n  <CALL:4>Q1AB\n<EOR>  \n\n");
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.joined[0], "  <CALL:4>Q1AB<EOR>  ");
    EXPECT_EQ(out.records[0], "<CALL:4>Q1AB<EOR>");
    // Six lines read, counted from 1.
    EXPECT_EQ(out.linesRead, 7u);
    // A file without header is read once more from its start, and counted once.
    EXPECT_EQ(ReadText("<CALL:4>Q1AB<EOR>\n<CALL:4>Q1CD<EOR>\n").linesRead, 3u);
}

TEST(AdifReader, LongLinesAcrossReadBlocks) {
    // Lines far longer than one read block, with markers astride the block boundaries.
    std::string header(300000, 'x');
    // The marker itself is split by a line end, so it is found only if the lines of the header are
    // joined as those of a record are.
    std::string file = header + "<EO" + "\r\n" + "H>\r\n";
    std::string longValue(700000, 'v');
    // The field declares 6 bytes but holds 700000. The record must still come back whole, so its
    // end is found by the <EOR> marker and not by field lengths.
    file += "<CALL:4>Q1AB<COMMENT:6>" + longValue + "<EOR>\r\n";
    file += "<CALL:4>Q1CD<EOR>\r\n";
    ReadOut out = ReadText(file);
    ASSERT_EQ(out.records.size(), 2u);
    EXPECT_EQ(out.records[0], "<CALL:4>Q1AB<COMMENT:6>" + longValue + "<EOR>");
    EXPECT_EQ(out.records[1], "<CALL:4>Q1CD<EOR>");
    EXPECT_EQ(out.linesRead, 5u);
}

TEST(AdifReader, SetsAsideRecordsTooLongToHold) {
    // 1.5 MiB of fields in short lines, without an <EOR> of their own.
    std::string longFields = "<CALL:4>Q1AB";
    // Each round adds 17 bytes, of which 15 remain once the CR LF is dropped. The loop runs 92521
    // times, leaving 12 + 92521 * 15 = 1387827 bytes of joined text, still over the limit.
    while (longFields.size() < 1536 * 1024) {
        longFields += "\r\n<COMMENT:4>1234";
    }
    const std::string longShown = "<CALL:4>Q1AB<COMMENT:4>1234<COMMENT:4>1234";
    // The call field takes 12 bytes and <EOR> 5, so with the 17 taken off the record is exactly
    // kMaxRecordBytes long.
    const std::string fitting = "<CALL:4>Q1AB" + std::string(kMaxRecordBytes - 17, 'c') + "<EOR>";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::pair<bool, std::string>> records;  // overlong, and how the text begins
    };
    const Case cases[] = {
        {"the next <EOR> ends the long record, and the record it closes goes with it",
         "<EOH>\r\n" + longFields + "\r\n<CALL:4>Q1CD<EOR>\r\n<CALL:4>Q1EF<EOR>\r\n",
         {{true, longShown}, {false, "<CALL:4>Q1EF<EOR>"}}},
        {"at the end of the file", "<EOH>\n" + longFields, {{true, longShown}}},
        {"a long tail after <EOR> on its line",
         "<EOH>\n<CALL:4>Q1AB<EOR>" + std::string(1536 * 1024, ' ') + "x\n<CALL:4>Q1EF<EOR>\n",
         {{true, "<CALL:4>Q1AB<EOR>"}, {false, "<CALL:4>Q1EF<EOR>"}}},
        {"a record of just the limit is kept whole",
         "<EOH>\n" + fitting + "\n",
         {{false, fitting}}},
    };
    for (const Case& c : cases) {
        ReadOut out = ReadText(c.file);
        // Stops the test on a mismatch, since the loop below indexes the expected records by the
        // position of the ones read.
        ASSERT_EQ(out.records.size(), c.records.size()) << c.what;
        for (size_t i = 0; i < out.records.size(); ++i) {
            const auto& [overlong, begins] = c.records[i];
            EXPECT_EQ(out.overlong[i], overlong) << c.what;
            if (overlong) {
                // The length is checked on the untrimmed text: in the long tail case the kept part
                // ends in blanks, so the trimmed text is shorter.
                EXPECT_EQ(out.joined[i].size(), kOverlongShownBytes) << c.what;
                EXPECT_EQ(out.records[i].rfind(begins, 0), 0u) << c.what;
            } else {
                EXPECT_EQ(out.records[i], begins) << c.what;
            }
        }
    }
    // The lines read past are still counted.
    const std::string& first = cases[0].file;
    // Every line of this case ends in LF, so the LF count is the line count, plus one because
    // LinesRead starts at 1.
    EXPECT_EQ(ReadText(first).linesRead,
              static_cast<size_t>(std::count(first.begin(), first.end(), '\n')) + 1);
}

TEST(AdifReader, CrLfSplitAtABlockBoundary) {
    // The CR is the last byte of the first read block and the LF the first of the next.
    const size_t block = 1 << 18;
    std::string file = "<EOH>\n<CALL:4>Q1AB";
    // The file holds 18 bytes so far, so 262125 blanks bring it to 262143. The CR then sits at
    // offset 262143 and the LF at 262144.
    file += std::string(block - file.size() - 1, ' ');
    file += "\r\n<EOR>\n";
    ReadOut out = ReadText(file);
    ASSERT_EQ(out.records.size(), 1u);
    // A CR left over from the split would stand between the blanks and <EOR>, where trimming
    // cannot reach it.
    EXPECT_EQ(out.records[0].find('\r'), std::string::npos);
}

TEST(AdifReader, BinaryAndHostileFilesEndQuietly) {
    std::string binary;
    for (int i = 0; i < 100000; ++i) {
        // 7919 is odd, so every 256 steps go through all byte values, NUL, CR and LF included, in
        // the same order on each run.
        binary.push_back(static_cast<char>((i * 7919) % 256));
    }
    EXPECT_NO_THROW(ReadText(binary));
    // The length is given because a plain literal would end at its first NUL, leaving just
    // "<EOH>".
    std::string nuls = std::string("<EOH>\0\0\n<CALL:4>Q\0AB<EOR>\n", 26);
    ReadOut out = ReadText(nuls);
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0], std::string("<CALL:4>Q\0AB<EOR>", 17));
}

TEST(AdifReader, MissingAndUnreadableSourcesThrowFileError) {
    test::TempFolder folder;
    // The constructor itself must throw, before any header or record is asked for.
    EXPECT_THROW(AdifReader(folder / "missing.adi"), FileError);
    EXPECT_THROW(AdifReader(folder.path()), FileError);
    EXPECT_THROW(CountFileLines(folder.path()), FileError);
    // Devices and pipes would never end or never open: refused at once.
    EXPECT_THROW(AdifReader("/dev/zero"), FileError);
    EXPECT_THROW(CountFileLines("/dev/zero"), FileError);
    auto pipe = folder / "pipe.adi";
    // If the pipe were not made, the next check would pass merely because the file is missing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Braces are needed: with parentheses the statement would declare a variable named pipe
    // instead of opening the file.
    EXPECT_THROW(AdifReader{pipe}, FileError);
}

TEST(AdifReader, CountFileLinesCountsAnUnterminatedLastLine) {
    test::TempFolder folder;
    // Unlike LinesRead, this count starts at 0, so an empty file has no lines.
    EXPECT_EQ(CountFileLines(folder.Write("a", "")), 0u);
    EXPECT_EQ(CountFileLines(folder.Write("b", "one\r\ntwo\r\n")), 2u);
    EXPECT_EQ(CountFileLines(folder.Write("c", "one\ntwo")), 2u);
    EXPECT_EQ(CountFileLines(folder.Write("d", "\n\n\n")), 3u);
    // Old Mac line ends are counted when the file holds no LF.
    EXPECT_EQ(CountFileLines(folder.Write("e", "one\rtwo\r")), 2u);
    EXPECT_EQ(CountFileLines(folder.Write("f", "one\rtwo\rthree")), 3u);
    // One LF is enough to make the earlier CR plain text, so this is one line, not two.
    EXPECT_EQ(CountFileLines(folder.Write("g", "one\rtwo\r\n")), 1u);
}

}  // namespace
}  // namespace quillmark
