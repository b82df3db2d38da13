/*
 * Checks how the main window paints its lists, header and status panel. A test writes the log
 * files, opens the window on them and then asks for a row's colour or grabs a widget and looks at
 * single pixels. Row colours hang on two key lists, one of bands with modes and one of calls,
 * which RebuildColourKeys() refreshes only when the number of rows has changed. So tests that edit
 * or reorder rows also show what the old keys do to the colours.
 */
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QTimer>

#include "form_controls.h"
#include "group_document.h"
#include "tform1_widgets.h"
#include "window_fixture.h"

namespace {

using quillmark::GroupKind;

const QColor kColour1(0, 255, 0);      // lime green, 65280
const QColor kColour2(192, 192, 192);  // silver, 12632256

// Fills up with blanks to the width of a key column, "A" to "A" and 14 blanks for a call; a longer
// text would be cut.
std::string Pad(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// The rows of one list, the keys expected in order of first appearance, and the colour expected
// for each row.
struct KeyCase {
    const char* name;
    GroupKind kind;
    std::vector<std::string> lines;
    std::vector<std::string> keys;
    std::vector<QColor> colours;
};

class ColourKeyTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ColourKeyTest, BlocksAlternateByTheirFirstPositionInTheKeyList) {
    const KeyCase& c = GetParam();
    // The list not under test gets an empty file, so its rows cannot play a part.
    folder.Write(c.kind == GroupKind::Single ? "qsl_2.tnv" : "qsl_1.tnv", "");
    std::string text;
    for (const auto& line : c.lines) {
        text += line + "\r\n";
    }
    folder.Write(c.kind == GroupKind::Single ? "qsl_1.tnv" : "qsl_2.tnv", text);
    TForm1& win = Open();
    win.RebuildColourKeys();
    const auto& keys = c.kind == GroupKind::Single ? win.BandModeKeys() : win.CallKeys();
    EXPECT_EQ(keys, c.keys);
    std::vector<QColor> colours;
    for (int row = 0; row < static_cast<int>(c.lines.size()); ++row) {
        colours.push_back(win.RowColour(c.kind, row));
    }
    EXPECT_EQ(colours, c.colours);
}

// A key at an even position gives colour 1, at an odd one colour 2. In the first case the keys are
// at 0, 1 and 2, and the first two rows share position 0 although their calls differ. In the last,
// "A" and "a" are separate keys.
INSTANTIATE_TEST_SUITE_P(
    Lists, ColourKeyTest,
    ::testing::Values(KeyCase{"BandAndModeRuns",
                              GroupKind::Single,
                              {QsoLineOf("160M", "PHONE", "Q1A"), QsoLineOf("160M", "PHONE", "Q1B"),
                               QsoLineOf("160M", "CW", "Q1A"), QsoLineOf("80M", "CW", "Q1A")},
                              {"160M PHONE", "160M CW   ", " 80M CW   "},
                              {kColour1, kColour1, kColour2, kColour1}},
                      KeyCase{"CallRuns",
                              GroupKind::Multiple,
                              {QsoLineOf("20M", "CW", "A"), QsoLineOf("40M", "CW", "A"),
                               QsoLineOf("20M", "CW", "B"), QsoLineOf("20M", "CW", "D"),
                               QsoLineOf("15M", "CW", "D")},
                              {Pad("A", 15), Pad("B", 15), Pad("D", 15)},
                              {kColour1, kColour1, kColour2, kColour1, kColour1}},
                      KeyCase{"BrokenRunTakesTheFirstPosition",
                              GroupKind::Multiple,
                              {QsoLineOf("20M", "CW", "A"), QsoLineOf("20M", "CW", "B"),
                               QsoLineOf("20M", "CW", "a")},
                              {Pad("A", 15), Pad("B", 15), Pad("a", 15)},
                              {kColour1, kColour2, kColour1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, KeysAreRebuiltOnlyWhenTheCountChanges) {
    folder.Write("qsl_2.tnv", FileText({QsoLineOf("20M", "CW", "A"), QsoLineOf("20M", "CW", "B")}));
    TForm1& win = Open();
    win.RebuildColourKeys();
    ASSERT_EQ(win.CallKeys().size(), 2u);

    // Reordering keeps the count: the old keys stay, and B now paints as the first block.
    win.SelectRow(GroupKind::Multiple, 1);
    // The rows are now B, A while the keys stay A, B. Row 0 therefore finds its key at position 1
    // and keeps colour 2.
    MoveQSOup1(win)->trigger();
    win.RebuildColourKeys();
    EXPECT_EQ(win.CallKeys(), (std::vector<std::string>{Pad("A", 15), Pad("B", 15)}));
    EXPECT_EQ(win.RowColour(GroupKind::Multiple, 0), kColour2);

    // Deleting to empty leaves the keys as they were.
    desktop.yesNoAnswers = {true, true};
    DeleteQSO2(win)->trigger();  // the moved line is still selected
    win.SelectRow(GroupKind::Multiple, 0);
    DeleteQSO2(win)->trigger();
    ASSERT_TRUE(win.Groups().multiple.empty());
    win.RebuildColourKeys();
    EXPECT_EQ(win.CallKeys().size(), 2u);
}

TEST_F(WindowTest, KeysAreRebuiltWhenTheEventLoopIsAboutToWait) {
    folder.Write("qsl_1.tnv",
                 FileText({QsoLineOf("20M", "CW", "A"), QsoLineOf("20M", "SSB", "B")}));
    TForm1& win = Open();
    // Opening the window builds no keys, so those found below come from the event loop alone.
    EXPECT_TRUE(win.BandModeKeys().empty());
    QEventLoop loop;
    // Ends the loop; until the timer fires there is nothing left to do, so the loop has to wait.
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(win.BandModeKeys().size(), 2u);
}

TEST_F(WindowTest, RowsAreDrawnInBlockColoursWithMaroonSelectionAndColumnLines) {
    folder.Write("qsl_1.tnv",
                 FileText({QsoLineOf("160M", "PHONE", "Q1A"), QsoLineOf("160M", "CW", "Q1B"),
                           QsoLineOf("80M", "CW", "Q1C")}));
    TForm1& win = Open();
    win.show();
    win.RebuildColourKeys();
    win.SelectRow(GroupKind::Single, 2);
    // The selected row must be maroon even when the list does not have the keyboard focus.
    ListBox2(win)->clearFocus();
    ProcessEvents();

    const QImage image = ListBox2(win)->viewport()->grab().toImage();
    // The grabbed image starts at the viewport's corner, so a row's top can be used as a pixel
    // row. Adding 7 gives the middle of a row 15 pixels high.
    auto rowTop = [&](int row) {
        return ListBox2(win)->visualRect(ListBox2(win)->model()->index(row, 0)).top();
    };
    EXPECT_EQ(ListBox2(win)->visualRect(ListBox2(win)->model()->index(0, 0)).height(), 15);
    const int advance = QFontMetrics(ListBox2(win)->font()).horizontalAdvance('M');
    EXPECT_EQ(advance, 8);
    // Sample a blank cell of each row, where only the background shows.
    const int blankX = 60 * advance + 2;
    EXPECT_EQ(QColor(image.pixel(blankX, rowTop(0) + 7)), kColour1);
    EXPECT_EQ(QColor(image.pixel(blankX, rowTop(1) + 7)), kColour2);
    // Row 2 has the third key and would be in colour 1, but the selection goes before the block
    // colour.
    EXPECT_EQ(QColor(image.pixel(blankX, rowTop(2) + 7)), QColor(128, 0, 0));
    // Column lines in the button face colour, also below the rows.
    const QColor face = win.palette().color(QPalette::Button);
    for (int x : ColumnLineXs(advance)) {
        EXPECT_EQ(QColor(image.pixel(x, rowTop(0) + 7)), face) << x;
        EXPECT_EQ(QColor(image.pixel(x, image.height() - 2)), face) << x;
    }
    // Below the rows the list's white shows.
    EXPECT_EQ(QColor(image.pixel(blankX, image.height() - 2)), QColor(Qt::white));
}

TEST_F(WindowTest, TheHeaderTextStartsTwoPixelsIn) {
    TForm1& win = Open();
    QListView* header = ListBox4(win);
    const QImage shown = header->viewport()->grab().toImage();
    // The same text drawn by hand 2 pixels in, a character a cell, on the header's background.
    QImage expected(shown.size(), shown.format());
    // The top right pixel is taken as the header's background.
    expected.fill(shown.pixel(shown.width() - 1, 0));
    {
        // The painter lives in a block of its own, so it has finished before the image is read.
        QPainter painter(&expected);
        painter.setFont(header->font());
        const QFontMetrics metrics(header->font());
        const QRect row = header->visualRect(header->model()->index(0, 0));
        // Centres the font's height in the row: with a row of 15, an ascent of 11 and a descent of
        // 3, the baseline is 23 / 2 = 11 pixels below the top.
        const int baseline = row.top() + (row.height() + metrics.ascent() - metrics.descent()) / 2;
        const QString text = header->model()->index(0, 0).data().toString();
        for (int i = 0; i < text.size(); ++i) {
            painter.drawText(QPoint(2 + i * metrics.horizontalAdvance('M'), baseline),
                             QString(text[i]));
        }
    }
    // Ink is what differs from the background; the column lines are not text.
    auto firstInk = [](const QImage& image, int from, int to) {
        const QRgb background = image.pixel(image.width() - 1, 0);
        // Goes column by column from the left, so the first hit is the leftmost ink; -1 means
        // there is none.
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) != background && QColor(image.pixel(x, y)) != Qt::white) {
                    return x;
                }
            }
        }
        return -1;
    };
    EXPECT_EQ(firstInk(shown, 0, 30), firstInk(expected, 0, 30));
    // "Country" starts right of its column line, never under it.
    const int line = ColumnLineXs(QFontMetrics(header->font()).horizontalAdvance('M'))[3];
    // With characters 8 pixels wide the line is at 286 and "Country" has its cell at 2 + 36 * 8 =
    // 290, inside the 15 pixels searched from 283.
    EXPECT_EQ(firstInk(shown, line - 3, line + 12), firstInk(expected, line - 3, line + 12));
    EXPECT_GT(firstInk(shown, line - 3, line + 12), line);
}

TEST_F(WindowTest, ColumnLinesFallInTheBlankColumns) {
    // Each line is in the middle of a blank cell, counting the 2 pixels before the text: 2 + 4 * 8
    // + 4 = 38 for the first, 2 + 35 * 8 + 4 = 286 for the last.
    EXPECT_EQ(ColumnLineXs(8), (std::array<int, 4>{38, 86, 158, 286}));
    for (int advance : {7, 8, 9, 10}) {
        const auto xs = ColumnLineXs(advance);
        // Columns counted from 1: the blanks after the band, mode, date and call. Column 5 at 8
        // pixels covers 32 to 39, which holds 38.
        const int blanks[] = {5, 11, 20, 36};
        for (size_t i = 0; i < xs.size(); ++i) {
            EXPECT_GE(xs[i], (blanks[i] - 1) * advance);
            EXPECT_LT(xs[i], blanks[i] * advance);
        }
    }
}

TEST_F(WindowTest, LineColourCommandsTakeTheChosenColourAndCancelKeepsIt) {
    TForm1& win = Open();
    desktop.colourAnswers = {QColor(1, 2, 3), std::nullopt};
    Linecolor11(win)->trigger();
    Linecolor21(win)->trigger();
    // The stored number has red in its lowest byte and blue in its highest, so (1, 2, 3) becomes
    // 0x030201.
    EXPECT_EQ(win.RunningSettings().colour1, 0x030201u);
    EXPECT_EQ(win.RunningSettings().colour2, 12632256u);
    Close();
    // Read back from the folder after closing, so the colour was saved and not just held in the
    // window.
    EXPECT_EQ(quillmark::ReadSettings(folder.path()).colour1, 0x030201u);
}

TEST_F(WindowTest, StatusPanelShowsTheVersionInMaroonBold) {
    TForm1& win = Open();
    win.show();
    ProcessEvents();
    const QImage image = StatusBar1(win)->grab().toImage();
    bool maroon = false;
    // One pixel of the exact colour in the first 60 columns is enough, as smoothing may blend the
    // edges of the letters.
    for (int y = 0; y < image.height() && !maroon; ++y) {
        for (int x = 0; x < 60 && !maroon; ++x) {
            maroon = QColor(image.pixel(x, y)) == QColor(128, 0, 0);
        }
    }
    EXPECT_TRUE(maroon);
    win.SetStatusText("  Processing...");
    EXPECT_EQ(win.StatusText(), "  Processing...");
}

}  // namespace

namespace {

TEST_F(WindowTest, RowWhoseKeyIsMissingFromTheKeyListTakesColourTwo) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("20M", "CW", "A"), QsoLineOf("20M", "CW", "B")}));
    TForm1& win = Open();
    win.RebuildColourKeys();
    // An edit that keeps the count changes a mode; the keys are not rebuilt for it.
    win.Document().ReplaceEdited(GroupKind::Single, 1, QsoLineOf("20M", "RTTY", "B"));
    win.RebuildColourKeys();
    // Both rows were 20M CW when the keys were built, hence one key. The edited row's RTTY key is
    // not in the list, and it gets colour 2 rather than the colour of a block.
    EXPECT_EQ(win.BandModeKeys().size(), 1u);
    EXPECT_EQ(win.RowColour(GroupKind::Single, 0), kColour1);
    EXPECT_EQ(win.RowColour(GroupKind::Single, 1), kColour2);
}

}  // namespace
