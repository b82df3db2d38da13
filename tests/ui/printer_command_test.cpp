/*
 * Checks printing at three levels: playing a list of draw steps on a QPainter, the print command
 * with a QPrinter that writes PDF, and the window's menu item. The drawing tests paint on a
 * recording device or an image and compare what arrived with the steps. The command tests queue a
 * callsign answer and a printer answer, run the command, and then read the messages, the status
 * texts and the number of pages in the PDF.
 */
#include "printer_command.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPageRanges>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <cstdio>

#include "core/qso_groups.h"
#include "form_controls.h"
#include "recording_context.h"
#include "scripted_desktop.h"
#include "sheets/print_geometry.h"
#include "storage/settings.h"
#include "support/temp_folder.h"
#include "tform1_widgets.h"
#include "window_fixture.h"

namespace {

using quillmark::DrawStep;
using quillmark::DrawSteps;

// What reached the paint engine: texts at their baseline with their font, and lines.
struct DrawnText {
    QPointF baseline;
    QString text;
    QFont font;
};

// Stands at the end of QPainter's path and keeps what it is given. The vectors lines and pens grow
// together, so pens[i] is the pen that lines[i] was drawn with.
class RecordingEngine : public QPaintEngine {
  public:
    // With all features claimed, QPainter hands text and lines over as they are instead of
    // emulating what an engine lacks.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // QPainter reports only the state that has changed, so the pen is kept here for the lines that
    // follow.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyPen) {
            pen = state.pen();
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        texts.push_back({point, item.text(), item.font()});
    }
    // The base class turns integer lines into QLineF and calls this overload, so both kinds arrive
    // here.
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            this->lines.push_back(lines[i]);
            pens.push_back(pen);
        }
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    std::vector<QLineF> lines;
    std::vector<QPen> pens;
    QPen pen;
};

// A page-sized device at printer resolution that records instead of drawing.
class RecordingDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Fonts are sized from these numbers: at 300 dots per inch a 14 point font is about 58 pixels
    // high (14 / 72 * 300).
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return 2398;
            case PdmHeight:
                return 3400;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 300;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 1 << 24;
            case PdmDevicePixelRatio:
                return 1;
            // Qt wants this ratio multiplied by its fixed scale, so the scale alone stands for a
            // ratio of 1.
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

    // mutable because paintEngine() is const but has to return a pointer that QPainter can draw
    // through.
    mutable RecordingEngine engine;
};

TEST(PlayDrawStepsTest, DrawsWhatTheStepsSay) {
    EnsureApplication();
    const DrawSteps steps = quillmark::PrintedPageSteps(
        100, "W1AW", 1, 1,
        std::vector<quillmark::SheetRow>{{"20M", "CW", "DL1ABC", "26", "03", "07", "Germany"}}, 1);
    RecordingDevice device;
    {
        // The painter has a block of its own so that painting has ended before the record is read.
        QPainter painter(&device);
        PlayDrawSteps(painter, steps);
    }
    const RecordingEngine& engine = device.engine;

    // Two counters walk the record beside the steps: a text step must match the next text, a line
    // step the next line. A SetFont step draws nothing and only changes what the following texts
    // are compared with.
    size_t text = 0;
    size_t line = 0;
    QFont font;
    for (const DrawStep& step : steps) {
        if (step.kind == DrawStep::Kind::SetFont) {
            font = PrintedPageFont(step.font);
        } else if (step.kind == DrawStep::Kind::Text) {
            ASSERT_LT(text, engine.texts.size());
            const DrawnText& drawn = engine.texts[text++];
            EXPECT_EQ(drawn.text, QString::fromLatin1(step.text));
            // The top of the text is where the step puts it: the baseline is one ascent lower.
            const int ascent = QFontMetrics(drawn.font, &device).ascent();
            // The ascent is measured against the recording device, because at another resolution
            // the same point size has another height in pixels.
            EXPECT_EQ(drawn.baseline, QPointF(step.x, step.y + ascent)) << step.text;
            EXPECT_EQ(drawn.font.pointSize(), font.pointSize()) << step.text;
            EXPECT_EQ(drawn.font.bold(), font.bold()) << step.text;
            EXPECT_EQ(drawn.font.family().toLower(), "courier new") << step.text;
        } else {
            ASSERT_LT(line, engine.lines.size());
            EXPECT_EQ(engine.lines[line], QLineF(step.x, step.y, step.x2, step.y2));
            EXPECT_EQ(engine.pens[line].color(), QColor(Qt::black));
            EXPECT_EQ(engine.pens[line].width(), 1);
            ++line;
        }
    }
    // The loop has shown that no step went undrawn; the equal counts show that nothing extra was
    // drawn.
    EXPECT_EQ(text, engine.texts.size());
    EXPECT_EQ(line, engine.lines.size());
    // The fonts are the page's own sizes in points, bold only for callsign and page text.
    EXPECT_EQ(engine.texts[0].font.pointSize(), 14);
    EXPECT_FALSE(engine.texts[0].font.bold());
    EXPECT_EQ(engine.texts[1].text, "W1AW");
    EXPECT_TRUE(engine.texts[1].font.bold());
    EXPECT_EQ(engine.texts.back().font.pointSize(), 10);
}

TEST(PlayDrawStepsTest, InkLandsOnTheLinesOfAnImage) {
    EnsureApplication();
    QImage image(2400, 3200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PlayDrawSteps(painter, quillmark::PrintedHeaderSteps(100, "W1AW", 1, 1));
    }
    // The table's bottom and its left edge, and nothing beside them.
    EXPECT_EQ(image.pixelColor(1000, 3132), QColor(Qt::black));
    // The pixel above the bottom line and, below, the one to the right of the left edge are still
    // white, so neither line is blurred or widened to that side.
    EXPECT_EQ(image.pixelColor(1000, 3131), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 2000), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(201, 2000), QColor(Qt::white));
    // 900 + 93 * 24 is 3132, the bottom line again, here worked out from its parts.
    EXPECT_EQ(image.pixelColor(1000, 900 + 93 * 24), QColor(Qt::black));
}

TEST(PrintedPageFontTest, AsksForCourierNewInPoints) {
    EnsureApplication();
    const QFont title = PrintedPageFont(quillmark::PrintFontStep(1));
    EXPECT_EQ(title.family().toLower(), "courier new");
    EXPECT_EQ(title.pointSize(), 14);
    EXPECT_FALSE(title.bold());
    const QFont callsign = PrintedPageFont(quillmark::PrintFontStep(2));
    EXPECT_TRUE(callsign.bold());
    // Whatever face stands in, the columns of the rows need a fixed pitch.
    EXPECT_TRUE(ColumnsLineUp(PrintedPageFont(quillmark::PrintFontStep(6))));
}

const QString kSent = "DXCC Record Sheets are sent to the printer.";

class PrinterCommandTest : public ::testing::Test {
  protected:
    PrinterCommandTest() {
        EnsureApplication();
        // PDF output needs no printer on the machine and leaves a file whose pages can be counted.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
    }

    UiServices Context() { return recording.Services(desktop); }

    // The numbers run on over both lists: AddQsos(20, 10) puts K101Q to K120Q in single and K121Q
    // to K130Q in multiple, so no call occurs twice.
    void AddQsos(int singles, int multiples) {
        for (int n = 1; n <= singles + multiples; ++n) {
            char line[128];
            std::snprintf(line, sizeof line, "%4s %-5s 08-03-05 %-15s %s", "20M", "CW",
                          ("K" + std::to_string(100 + n) + "Q").c_str(), "England");
            (n <= singles ? groups.single : groups.multiple).Append(line);
        }
    }

    QString PdfPath() const { return QString::fromStdString((folder / "printed.pdf").string()); }
    // Gives -1 when the file cannot be opened, which keeps that case apart from a file without
    // pages.
    int PrintedPages() const {
        QFile file(PdfPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QString pdf = QString::fromLatin1(file.readAll());
        // The lookahead leaves out "/Type /Pages", the node of the page tree, which would
        // otherwise add to the count.
        return static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page(?!s)")));
    }

    // Members are built in the order they stand: recording takes the folder's path, and groups,
    // settings and status refer into recording, so they must stay below it.
    quillmark::test::TempFolder folder;
    RecordingJob recording{folder.path()};
    quillmark::QsoGroups& groups = recording.job.groups;
    quillmark::Settings& settings = recording.job.settings;
    ScriptedDesktop desktop;
    QPrinter printer{QPrinter::HighResolution};
    QStringList& status = recording.status;
};

TEST_F(PrinterCommandTest, PrintsEveryPageThenSaysSo) {
    AddQsos(20, 10);
    settings.callsign = "w1aw";
    desktop.textAnswers.push_back(QString("dl1abc"));
    desktop.printerAnswers.push_back(true);
    GenerateDirectlyToPrinter(Context(), printer);

    // The prompt offers the callsign as it was stored; the answer is then kept in capitals.
    EXPECT_EQ(desktop.textPrompts, std::vector<QString>{"w1aw"});
    EXPECT_EQ(settings.callsign, "DL1ABC");
    EXPECT_EQ(PrintedPages(), 2);
    EXPECT_EQ(status,
              (QStringList{kPaint, "   Printing page number 1", "   Printing page number 2", ""}));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Information");
    EXPECT_EQ(desktop.messages[0].text, kSent);
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Information);
}

TEST_F(PrinterCommandTest, ARangeOfPagesPrintsThosePagesWithTheirNumbersInTheWholeRun) {
    AddQsos(60, 0);  // three pages
    const std::pair<QPageRanges, QStringList> cases[] = {
        {QPageRanges(),
         {"   Printing page number 1", "   Printing page number 2", "   Printing page number 3"}},
        {[] {
             QPageRanges ranges;
             ranges.addRange(2, 3);
             return ranges;
         }(),
         {"   Printing page number 2", "   Printing page number 3"}},
    };
    for (const auto& [ranges, printed] : cases) {
        desktop.textAnswers.push_back(QString("dl1abc"));
        desktop.printerAnswers.push_back(true);
        // Takes the place of the user's choices in the printer dialog. The same printer serves
        // both rounds, so the mode and the ranges are set together each time and nothing carries
        // over from the round before.
        desktop.printerSetup = [&ranges](QPrinter& chosen) {
            chosen.setPrintRange(ranges.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
            chosen.setPageRanges(ranges);
        };
        status.clear();
        GenerateDirectlyToPrinter(Context(), printer);
        EXPECT_EQ(desktop.printerPageCounts.back(), 3);
        // Each round writes to the same PDF path, so this counts the pages of the latest run
        // alone.
        EXPECT_EQ(PrintedPages(), printed.size());
        EXPECT_EQ(status, QStringList{kPaint} + printed + QStringList{""});
    }
    // The number each printed page shows is the one the status names: "Page 2 of 3".
    const auto page2 = quillmark::PrintedSheetPage(
        1, quillmark::BuildSheetRows(groups.single, groups.multiple), "DL1ABC", 2);
    bool named = false;
    for (const auto& step : page2) {
        named = named || step.text.find("Page 2 of 3") != std::string::npos;
    }
    EXPECT_TRUE(named);

    // A range outside the sheet prints nothing and says so.
    desktop.textAnswers.push_back(QString("dl1abc"));
    desktop.printerAnswers.push_back(true);
    desktop.printerSetup = [](QPrinter& chosen) {
        QPageRanges beyond;
        // 60 QSOs make three pages, so 5 to 6 has no page in common with the sheet.
        beyond.addRange(5, 6);
        chosen.setPrintRange(QPrinter::PageRange);
        chosen.setPageRanges(beyond);
    };
    desktop.messages.clear();
    GenerateDirectlyToPrinter(Context(), printer);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_TRUE(desktop.messages[0].text.contains("1 to 3"));
}

TEST_F(PrinterCommandTest, EmptyGroupsStillAskAndPrintOnePage) {
    desktop.textAnswers.push_back(std::nullopt);  // Cancel keeps the stored callsign
    desktop.printerAnswers.push_back(true);
    GenerateDirectlyToPrinter(Context(), printer);

    EXPECT_EQ(desktop.textPrompts.size(), 1u);
    EXPECT_EQ(PrintedPages(), 1);
    // With no QSOs the one page is printed without a page number in the status.
    EXPECT_EQ(status, (QStringList{kPaint, ""}));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, kSent);
}

TEST_F(PrinterCommandTest, CancelInThePrinterDialogEndsSilently) {
    AddQsos(3, 0);
    desktop.textAnswers.push_back(QString("k1abc"));
    desktop.printerAnswers.push_back(false);
    GenerateDirectlyToPrinter(Context(), printer);

    EXPECT_EQ(settings.callsign, "K1ABC");  // the prompt's answer is kept all the same
    EXPECT_TRUE(desktop.messages.empty());
    // The first status text is already set when the dialog is cancelled, and nothing follows it.
    EXPECT_EQ(status, QStringList{kPaint});
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

TEST_F(PrinterCommandTest, APrinterThatCannotStartIsShownAsAnError) {
    AddQsos(3, 0);
    // A PDF in a folder that does not exist cannot be created, which makes the start of printing
    // fail without a real device.
    printer.setOutputFileName(
        QString::fromStdString((folder / "missing-folder" / "printed.pdf").string()));
    desktop.textAnswers.push_back(QString("k1abc"));
    desktop.printerAnswers.push_back(true);
    GenerateDirectlyToPrinter(Context(), printer);

    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].caption, "Error");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(desktop.messages[0].text, kSent);
}

}  // namespace

namespace {

using PrinterMenuTest = WindowTest;

// The menu item prints the window's groups through the printer the dialog set up.
TEST_F(PrinterMenuTest, PrintsTheWindowsGroupsAndEmptiesTheStatus) {
    // Q10XYZ to Q35XYZ are 26 lines: the first three go to the single list and the other 23 to the
    // multiple list, together two pages.
    std::vector<std::string> lines;
    for (int n = 10; n < 36; ++n) {
        lines.push_back(QsoLineOf("20M", "CW", "Q" + std::to_string(n) + "XYZ"));
    }
    folder.Write("qsl_1.tnv", FileText({lines[0], lines[1], lines[2]}));
    std::string multiple;
    for (size_t i = 3; i < lines.size(); ++i) {
        multiple += lines[i] + "\r\n";
    }
    folder.Write("qsl_2.tnv", multiple);
    const QString pdf = QString::fromStdString((folder / "menu.pdf").string());
    // The test has no hold on the printer the window uses, so it sets the PDF output from within
    // the dialog.
    desktop.printerSetup = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    TForm1& win = Open();
    win.RunningSettings().callsign = "q1old";
    desktop.textAnswers = {std::nullopt};
    desktop.printerAnswers = {true};

    GeneratedirectlytoPrinter1(win)->trigger();

    EXPECT_EQ(desktop.textPrompts, std::vector<QString>{"q1old"});
    // Cancel keeps the stored callsign, yet it is still put into capitals.
    EXPECT_EQ(win.RunningSettings().callsign, "Q1OLD");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, kSent);
    EXPECT_EQ(StatusBar1(win)->Text(), "");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")),
              2);
    EXPECT_EQ(win.Groups().multiple.size(), 23u);  // the groups are only read
}

}  // namespace
