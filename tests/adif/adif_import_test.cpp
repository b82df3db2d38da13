/*
 * Runs the ADIF import on logs written to temporary folders and checks its outcome, the QSO list
 * in memory, the group file, the file of rejected records and the callbacks. Two helpers stand for
 * the two ends of the conversion: one builds the log text of a QSO, the other the fixed-width list
 * line it should become. Both use the same date, so a test varies just band, mode, call and
 * entity. An import adds to the fixture's groups, so a test that runs several in a row sees the
 * earlier QSOs unless it resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif/adif_import.h"
#include "adif/adif_reader.h"
#include "storage/text_file.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

// The import finds an entity's name by the code in the DXCC field, so 291 and 503 are the codes
// the logs here can use.
EntityTable Names() {
    std::vector<EntityRecord> records(2);
    records[0].name = "United States of America";
    records[0].adifCode = "291";
    records[1].name = "Czech Republic";
    records[1].adifCode = "503";
    return EntityTable(std::move(records));
}

// The lengths are counted from the arguments, so these tags are right by construction; records
// with missing fields are spelt out in the tests. Each record is one line, which the line counts
// below rely on.
std::string Record(std::string_view call, std::string_view band, std::string_view mode,
                   std::string_view dxcc = "291") {
    return "<QSO_DATE:8>20200519<CALL:" + std::to_string(call.size()) + ">" + std::string(call) +
           "<BAND:" + std::to_string(band.size()) + ">" + std::string(band) +
           "<MODE:" + std::to_string(mode.size()) + ">" + std::string(mode) +
           "<DXCC:" + std::to_string(dxcc.size()) + ">" + std::string(dxcc) + "<EOR>\r\n";
}

// Builds the 98 characters of a list line: band right-aligned in 4 and a space, mode in 5, the
// date with its spaces in 10, call in 15 and a space, entity in 24, then 38 spaces. An argument
// longer than its column makes the subtraction wrap round, and std::string throws; the default
// entity name fills its 24 exactly.
std::string Line(std::string_view band, std::string_view mode, std::string_view call,
                 std::string_view entity = "United States of America") {
    std::string line = std::string(4 - band.size(), ' ') + std::string(band) + ' ';
    line += std::string(mode) + std::string(5 - mode.size(), ' ') + " 20-05-19 ";
    line += std::string(call) + std::string(15 - call.size(), ' ') + ' ';
    line += std::string(entity) + std::string(24 - entity.size(), ' ');
    return line + std::string(38, ' ');
}

// The text with every CR LF turned into a lone CR.
std::string OldMacLineEnds(std::string text) {
    // The CR at the found place stays and its LF goes; the search resumes from that CR.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at + 1, 1);
    }
    return text;
}

// What the callbacks saw, in order.
struct Recorder {
    std::vector<std::string> events;
    size_t lineCount = 0;
    std::vector<size_t> progress;
    std::vector<size_t> counts;

    // The callbacks hold a pointer to this recorder, so it has to stay in place until the import
    // returns.
    ImportCallbacks Callbacks() {
        ImportCallbacks callbacks;
        callbacks.started = [this](size_t lines) {
            lineCount = lines;
            events.push_back("started");
        };
        callbacks.progress = [this](size_t lines) { progress.push_back(lines); };
        callbacks.status = [this](std::string_view text) {
            // The same status text several times in a row is kept once, so the expected events do
            // not depend on how often it is repeated.
            if (events.empty() || events.back() != "status:" + std::string(text)) {
                events.push_back("status:" + std::string(text));
            }
        };
        callbacks.singleCountChanged = [this](size_t count) { counts.push_back(count); };
        callbacks.finished = [this] { events.push_back("finished"); };
        return callbacks;
    }
};

class AdifImport : public ::testing::Test {
  protected:
    // The group file goes to this folder, while the source and its file of rejected records share
    // the other one, so a test can look at each on its own.
    test::TempFolder program;
    test::TempFolder logs;
    QsoGroups groups;
    EntityTable names = Names();

    // Without callbacks an empty set is passed, so the import has to cope with callbacks that are
    // not set.
    ImportResult Run(const std::filesystem::path& source, const ImportCallbacks& callbacks = {}) {
        return RunAdifImport(program.path(), source.string(), groups, names, callbacks);
    }
};

// Five records, three good and two bad, follow one import from start to end. The source order is
// Q1CC, Q1AA, Q1BB, but the list has to come out by band and mode: 40M PHONE, 40M CW, 20M RTTY.
TEST_F(AdifImport, ImportsSortsRejectsAndReports) {
    std::string file = "Test log\r\n<EOH>\r\n";
    file += Record("Q1CC", "40M", "CW");
    file += "<QSO_DATE:8>20200519<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\r\n";  // no call
    file += Record("Q1AA", "20M", "FT8", "503");
    file += Record("Q1BB", "40M", "SSB");
    // Has a frequency instead of a band; 4.357 falls in no band the import knows, so the record is
    // rejected and not guessed at.
    file += "<QSO_DATE:8>20200519<CALL:4>Q1DD<FREQ:5>4.357<MODE:2>CW<DXCC:3>291<EOR>\r\n";
    auto source = logs.Write("my.log.adi", file);

    Recorder recorder;
    ImportResult result = Run(source, recorder.Callbacks());

    ASSERT_EQ(result.outcome, ImportOutcome::Completed) << result.message;
    EXPECT_EQ(result.added, 3u);
    EXPECT_EQ(result.rejected, 2u);
    std::string base = (logs.path() / "my.log").string();
    EXPECT_EQ(result.message,
              "3 records were added to the list.\n2 records with errors were "
              "saved in " +
                  base + "_bad.txt file");
    EXPECT_EQ(result.badRecordsFile, base + "_bad.txt");
    // Compared byte for byte: the first label has a space after its colon and the second has none.
    // The records follow as they stood in the log.
    EXPECT_EQ(logs.Read("my.log_bad.txt"),
              "No CALL field: \r\n"
              "<QSO_DATE:8>20200519<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\r\n"
              "Unknown band:\r\n"
              "<QSO_DATE:8>20200519<CALL:4>Q1DD<FREQ:5>4.357<MODE:2>CW<DXCC:3>291<EOR>\r\n");

    // Modes are grouped on the way in: SSB becomes PHONE and FT8 becomes RTTY. Code 503 brings in
    // the second entity's name.
    std::vector<QsoLine> expected = {Line("40M", "PHONE", "Q1BB"), Line("40M", "CW", "Q1CC"),
                                     Line("20M", "RTTY", "Q1AA", "Czech Republic")};
    EXPECT_EQ(groups.single.Lines(), expected);
    EXPECT_EQ(ReadTextLines(program / "qsl_1.tnv"), expected);

    // Two header lines and five records make seven. Progress starts at 3, the line of the first
    // record, and counts rejected records too.
    EXPECT_EQ(recorder.lineCount, 7u);
    EXPECT_EQ(recorder.counts, (std::vector<size_t>{1, 2, 3}));
    EXPECT_EQ(recorder.progress, (std::vector<size_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"status:", "started", "status:  Processing...",
                                        "status:", "finished"}));
}

// Duplicates are not filtered: one QSO put in by hand and the same one imported twice make three,
// in memory and in the group file alike.
TEST_F(AdifImport, ImportingTwiceAddsEverythingTwiceAfterWhatWasThere) {
    groups.single.InsertOrdered(Line("20M", "CW", "Q1AA"));
    auto source = logs.Write("log.adi", "<EOH>\n" + Record("Q1AA", "20M", "CW"));
    ASSERT_EQ(Run(source).outcome, ImportOutcome::Completed);
    ImportResult second = Run(source);
    EXPECT_EQ(second.message, "1 records were added to the list.");
    EXPECT_EQ(groups.single.size(), 3u);
    EXPECT_EQ(ReadTextLines(program / "qsl_1.tnv").size(), 3u);
    EXPECT_EQ(logs.Read("log_bad.txt"), "");
}

// The text starts with plain words and has no <EOH>, so the record after it is not taken as one.
// The run still completes, and the stale group file is rewritten from the empty list.
TEST_F(AdifImport, SourceWithoutRecordsStillRewritesTheGroupFile) {
    auto source = logs.Write("empty.adi", "no header end at all\n<CALL:4>Q1AB<EOR>\n");
    program.Write("qsl_1.tnv", "stale\r\n");
    ImportResult result = Run(source);
    EXPECT_EQ(result.outcome, ImportOutcome::Completed);
    EXPECT_EQ(result.message, "0 records were added to the list.");
    EXPECT_EQ(program.Read("qsl_1.tnv"), "");
}

TEST_F(AdifImport, LogsInOtherShapesImportEveryRecord) {
    const std::string records = Record("Q1AA", "40M", "CW") + Record("Q1BB", "20M", "CW");
    const std::pair<const char*, std::string> cases[] = {
        {"no header: the first field comes first", "\r\n" + records},
        {"no header, after a UTF-8 byte-order mark", "\xEF\xBB\xBF" + records},
        {"old Mac line ends", OldMacLineEnds("My log\r\n<EOH>\r\n" + records)},
    };
    for (const auto& [what, file] : cases) {
        // Starts each shape from an empty list, as the imports would otherwise add up.
        groups = QsoGroups{};
        Recorder recorder;
        ImportResult result = Run(logs.Write("shape.adi", file), recorder.Callbacks());
        EXPECT_EQ(result.message, "2 records were added to the list.") << what;
        EXPECT_EQ(groups.single.Lines(),
                  (std::vector<QsoLine>{Line("40M", "CW", "Q1AA"), Line("20M", "CW", "Q1BB")}))
            << what;
        // The last progress value has to reach the announced line count, however the lines end; a
        // lone CR must count as a line end in both.
        EXPECT_EQ(recorder.progress.back(), recorder.lineCount) << what;
    }
}

// Without a byte-order mark too, and UTF-32 is named as what it is.
TEST_F(AdifImport, WideLogsAreRecognisedWithoutAMarkAndNamedRightly) {
    program.Write("qsl_1.tnv", "kept\r\n");
    const std::string text = "My log\r\n<EOH>\r\n" + Record("Q1AA", "40M", "CW");
    struct Case {
        std::string mark;
        size_t width;
        bool little;
        const char* name;
    };
    // The marks are built with an explicit length because they contain zero bytes, at which a
    // plain literal would end. The UTF-32 little-endian mark begins with the two bytes of the
    // UTF-16 one, so the longer mark has to be told apart from it.
    const std::vector<Case> cases = {{"", 2, true, "UTF-16"},
                                     {"", 2, false, "UTF-16"},
                                     {std::string("\xFF\xFE\0\0", 4), 4, true, "UTF-32"},
                                     {std::string("\0\0\xFE\xFF", 4), 4, false, "UTF-32"},
                                     {"", 4, true, "UTF-32"},
                                     {"", 4, false, "UTF-32"}};
    for (const auto& [mark, width, little, name] : cases) {
        SCOPED_TRACE(std::string(name) + (little ? " LE" : " BE") + (mark.empty() ? "" : " BOM"));
        std::string file = mark;
        for (char c : text) {
            std::string wide(width, '\0');
            // An ASCII character is one byte padded with zeros: it comes first in little-endian
            // order and last in big-endian. With width 4 and big-endian, 'M' becomes 00 00 00 4D.
            wide[little ? 0 : width - 1] = c;
            file += wide;
        }
        ImportResult result = Run(logs.Write("wide.adi", file));
        EXPECT_EQ(result.outcome, ImportOutcome::Stopped);
        EXPECT_NE(result.message.find(std::string("the log is ") + name + " text"),
                  std::string::npos)
            << result.message;
        EXPECT_TRUE(groups.single.empty());
        // A refused log must leave the group file as it was, unlike a log without records, which
        // empties it.
        EXPECT_EQ(program.Read("qsl_1.tnv"), "kept\r\n");
    }
}

// The same refusal for logs that do carry a byte-order mark. Besides the encoding, the message has
// to tell the user how to save the log so that it can be read.
TEST_F(AdifImport, Utf16LogsAreRefusedWithWhatToDo) {
    program.Write("qsl_1.tnv", "kept\r\n");
    const std::string text = "<EOH>\r\n" + Record("Q1AA", "40M", "CW");
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "UTF-16 LE" : "UTF-16 BE");
        std::string file = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : text) {
            file += little ? std::string{c, '\0'} : std::string{'\0', c};
        }
        ImportResult result = Run(logs.Write("wide.adi", file));
        EXPECT_EQ(result.outcome, ImportOutcome::Stopped);
        EXPECT_NE(result.message.find("UTF-16"), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("Save it as ASCII or UTF-8"), std::string::npos)
            << result.message;
        EXPECT_TRUE(groups.single.empty());
        EXPECT_EQ(program.Read("qsl_1.tnv"), "kept\r\n");
    }
}

// The source has no extension, so "_bad.txt" is added to its whole name, giving "bad_bad.txt".
// These records lack more than the date, but each gets a single label. The log's bare LF line ends
// come out as CR LF.
TEST_F(AdifImport, AllRejected) {
    auto source = logs.Write("bad", "<EOH>\n<CALL:4>Q1AB<EOR>\n<CALL:4>Q1CD<EOR>\n");
    ImportResult result = Run(source);
    EXPECT_EQ(result.message,
              "0 records were added to the list.\n2 records with errors were "
              "saved in " +
                  source.string() + "_bad.txt file");
    EXPECT_EQ(logs.Read("bad_bad.txt"),
              "No QSO_DATE field:\r\n<CALL:4>Q1AB<EOR>\r\nNo QSO_DATE field:\r\n"
              "<CALL:4>Q1CD<EOR>\r\n");
}

// An empty source name ends the run before it starts: no callback fires, not even the finishing
// one, and no group file appears.
TEST_F(AdifImport, NoSourceDoesNothing) {
    Recorder recorder;
    ImportResult result = RunAdifImport(program.path(), "", groups, names, recorder.Callbacks());
    EXPECT_EQ(result.outcome, ImportOutcome::NoSource);
    EXPECT_EQ(result.message, "No source file set!");
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(std::filesystem::exists(program / "qsl_1.tnv"));
}

// A source that does not exist has an outcome of its own, apart from Stopped, and leaves neither a
// report nor a group file behind.
TEST_F(AdifImport, MissingSourceWritesNoBadRecordsFile) {
    ImportResult result = Run(logs / "gone.adi");
    EXPECT_EQ(result.outcome, ImportOutcome::SourceMissing);
    EXPECT_EQ(result.message, "\"" + (logs / "gone.adi").string() + "\" file not found.");
    EXPECT_FALSE(std::filesystem::exists(logs / "gone_bad.txt"));
    EXPECT_FALSE(std::filesystem::exists(program / "qsl_1.tnv"));
}

// Not every bad record is merely set aside. The second is rejected for its missing date and
// reading goes on, but the one-letter call in the third stops the run, so Q1BB is not reached.
TEST_F(AdifImport, ConversionErrorStopsAndKeepsWhatCameBefore) {
    program.Write("qsl_1.tnv", "kept\r\n");
    std::string file = "<EOH>\n" + Record("Q1AA", "20M", "CW") + "<CALL:4>Q1XX<EOR>\n" +
                       "<QSO_DATE:8>20200519<CALL:1>K<BAND:3>20M<MODE:2>CW<DXCC:3>291<EOR>\n" +
                       Record("Q1BB", "20M", "CW");
    auto source = logs.Write("stop.adi", file);
    Recorder recorder;
    ImportResult result = Run(source, recorder.Callbacks());

    EXPECT_EQ(result.outcome, ImportOutcome::Stopped);
    // The quoted text comes from the tag <CALL:1>, so the message points at the place that could
    // not be converted.
    EXPECT_NE(result.message.find("'1>'"), std::string::npos) << result.message;
    EXPECT_EQ(groups.single.Lines(), std::vector<QsoLine>{Line("20M", "CW", "Q1AA")});
    // The group file keeps its old content although Q1AA is already in the list in memory; the
    // records rejected up to that point are still reported.
    EXPECT_EQ(program.Read("qsl_1.tnv"), "kept\r\n");
    EXPECT_EQ(logs.Read("stop_bad.txt"), "No QSO_DATE field:\r\n<CALL:4>Q1XX<EOR>\r\n");
    // Even a stopped run clears the status text and then reports that it has finished, in that
    // order.
    EXPECT_EQ(recorder.events.back(), "finished");
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "status:");
}

// Only a point in the file name itself counts: "/logs.d/my" stays whole despite the point in its
// folder, and "my.log.adi" loses just its last part.
TEST_F(AdifImport, BaseNameCutsAtTheLastPointOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/logs/my.adi", "/logs/my"},
        {"/logs/my.log.adi", "/logs/my.log"},
        {"/logs.d/my", "/logs.d/my"},
        {"/logs.d/my.adi", "/logs.d/my"},
        {"my", "my"},
        {"my.ADI", "my"},
    };
    for (const auto& [path, base] : cases) {
        EXPECT_EQ(ImportBaseName(path), base) << path;
    }
}

TEST_F(AdifImport, FileErrorsStopTheRun) {
    // A folder given as the source.
    std::filesystem::create_directory(logs / "folder.adi");
    ImportResult folder = Run(logs / "folder.adi");
    EXPECT_EQ(folder.outcome, ImportOutcome::Stopped);
    EXPECT_FALSE(folder.message.empty());
    // A device that never ends.
    std::filesystem::create_symlink("/dev/zero", logs / "zero.adi");
    EXPECT_EQ(Run(logs / "zero.adi").outcome, ImportOutcome::Stopped);

    // A group file that cannot be written: the QSOs stay in memory, no report.
    auto fine = logs.Write("fine.adi", "<EOH>\n" + Record("Q1AA", "20M", "CW"));
    program.Write("qsl_1.tnv", "");
    // The file is created beforehand so that there is something to protect from writing.
    test::MakeReadOnly(program / "qsl_1.tnv");
    ImportResult groupFile = Run(fine);
    EXPECT_EQ(groupFile.outcome, ImportOutcome::Stopped);
    EXPECT_NE(groupFile.message.find("qsl_1.tnv"), std::string::npos) << groupFile.message;
    // The runs on the folder and the device added nothing, so the one QSO is from this run, kept
    // although its group file could not be written.
    EXPECT_EQ(groups.single.size(), 1u);
    EXPECT_EQ(program.Read("qsl_1.tnv"), "");
}

TEST_F(AdifImport, ARecordTooLongToHoldIsSetAsideAndReadingGoesOn) {
    // 1.5 MiB of fields without an <EOR>: the one of Q1BB ends them, the records after come in.
    std::string longFields = "<QSO_DATE:8>20200519<CALL:4>Q1XX";
    // Each step adds 17 bytes, until the text passes 1,572,864. With no <EOR> in it, all of this
    // and the record of Q1BB count as one record.
    while (longFields.size() < 1536 * 1024) {
        longFields += "\r\n<COMMENT:4>1234";
    }
    std::string file = "<EOH>\r\n" + Record("Q1AA", "20M", "CW") + longFields + "\r\n" +
                       Record("Q1BB", "20M", "CW") + Record("Q1CC", "20M", "CW") +
                       Record("Q1DD", "20M", "CW");
    ImportResult result = Run(logs.Write("long.adi", file));

    ASSERT_EQ(result.outcome, ImportOutcome::Completed) << result.message;
    // Q1AA, Q1CC and Q1DD come in. Q1BB is lost with the overlong record that its <EOR> closes,
    // and the two together count as one rejection.
    EXPECT_EQ(result.added, 3u);
    EXPECT_EQ(result.rejected, 1u);
    EXPECT_EQ(groups.single.Lines(),
              (std::vector<QsoLine>{Line("20M", "CW", "Q1AA"), Line("20M", "CW", "Q1CC"),
                                    Line("20M", "CW", "Q1DD")}));
    auto bad = ReadTextLines(logs / "long_bad.txt");
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0], kOverlongLabel);
    // The report holds just the start of the record, on a single line: the line breaks between the
    // fields are gone, as the expected beginning shows.
    EXPECT_LE(bad[1].size(), kOverlongShownBytes);
    EXPECT_EQ(bad[1].rfind("<QSO_DATE:8>20200519<CALL:4>Q1XX<COMMENT:4>1234<COMMENT:4>", 0), 0u)
        << bad[1].substr(0, 100);
}

TEST_F(AdifImport, HugeLineWithoutLineBreakEndsWithNothingAdded) {
    // 20 MiB in a single line. The five characters of <EOH> replace five others, so the size stays
    // the same and the header ends at byte 1005.
    std::string file(20 << 20, 'x');
    file.replace(1000, 5, "<EOH>");
    auto source = logs.Write("huge.adi", file);
    ImportResult result = Run(source);
    EXPECT_EQ(result.outcome, ImportOutcome::Completed);
    // What follows the header holds no <EOR>, so it is neither a QSO nor a rejected record, and
    // the run completes normally.
    EXPECT_EQ(result.added + result.rejected, 0u);
}

}  // namespace
}  // namespace quillmark
