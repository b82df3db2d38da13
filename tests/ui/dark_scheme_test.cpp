// A dark colour scheme: text the program draws on backgrounds of its own stays readable.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTableWidget>

#include "award_progress_window.h"
#include "form_controls.h"
#include "slot_colours.h"
#include "text_contrast.h"
#include "window_fixture.h"

namespace {

TEST(TextContrast, BlackOrWhiteWhicheverStandsFurtherFromTheBackground) {
    // Black on white is the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21; a colour on
    // itself gives the smallest, 1.
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::red), 1.0);
    const std::pair<QColor, QColor> cases[] = {
        {kGrantedSlotColour, Qt::black}, {kPendingSlotColour, Qt::black},
        {kNewSlotColour, Qt::black},     {QColor(192, 192, 192), Qt::black},
        {QColor(53, 53, 53), Qt::white}, {QColor(128, 0, 0), Qt::white},
        {QColor(0, 0, 128), Qt::white}};
    for (const auto& [background, text] : cases) {
        EXPECT_EQ(TextColourOn(background), text) << background.name().toStdString();
    }
    // The wanted colour stays where it reads.
    EXPECT_EQ(ReadableOn(Qt::white, QColor(128, 0, 0)), QColor(128, 0, 0));
    // Dark red on dark grey is too faint to read, so the wanted colour gives way to white.
    EXPECT_EQ(ReadableOn(QColor(53, 53, 53), QColor(128, 0, 0)), QColor(Qt::white));
}

// The dark scheme of a desktop: light text on dark windows and fields.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    for (const auto& [role, colour] :
         {std::pair{QPalette::Window, window}, std::pair{QPalette::Base, base},
          std::pair{QPalette::AlternateBase, window}, std::pair{QPalette::Button, window},
          std::pair{QPalette::WindowText, QColor(Qt::white)},
          std::pair{QPalette::Text, QColor(Qt::white)},
          std::pair{QPalette::ButtonText, QColor(Qt::white)},
          std::pair{QPalette::Highlight, QColor(42, 130, 218)},
          std::pair{QPalette::HighlightedText, QColor(Qt::black)}}) {
        // Without a colour group, setColor() sets the active, inactive and disabled colours alike,
        // so the scheme holds whether or not a window is active.
        dark.setColor(role, colour);
    }
    return dark;
}

// The contrast of the pixel standing furthest from the background: the text's, when any is
// drawn there.
double TextContrast(const QImage& image, const QColor& background) {
    // 1.0 is the lowest possible ratio, so an image with nothing but background returns it and
    // fails the checks for 4.5. The furthest pixel is taken because the smoothed edges of letters
    // blend into the background and would read too low.
    double most = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            most = std::max(most, ContrastRatio(image.pixelColor(x, y), background));
        }
    }
    return most;
}

class DarkSchemeTest : public WindowTest {
  protected:
    // The old palette is saved before the dark one is set, and the dark one is in force before a
    // test opens the form, so the widgets are built under it.
    DarkSchemeTest() : saved_(QApplication::palette()) { QApplication::setPalette(DarkPalette()); }
    ~DarkSchemeTest() override {
        // The form goes first, so that restoring the palette does not restyle a window that is
        // about to be destroyed. The palette belongs to the whole application and would otherwise
        // carry over into later tests.
        form.reset();
        QApplication::setPalette(saved_);
    }

  private:
    QPalette saved_;
};

TEST_F(DarkSchemeTest, TheColumnTitlesAndTheVersionLineStayReadable) {
    TForm1& win = OpenActive();
    ProcessEvents();
    // The title strip keeps its grey; the status panel takes the scheme's window colour.
    EXPECT_GE(TextContrast(ListBox4(win)->viewport()->grab().toImage(), QColor(192, 192, 192)),
              4.5);
    // Without any text there would be nothing to measure in the next check.
    ASSERT_FALSE(StatusBar1(win)->Text().isEmpty());
    EXPECT_GE(TextContrast(StatusBar1(win)->grab().toImage(), QColor(53, 53, 53)), 4.5);
}

TEST_F(DarkSchemeTest, TheGridsCountsStayReadableOnTheSlotColours) {
    folder.Write("qsl_1.tnv", FileText({QsoLineOf("40M", "CW", "EA1A", "Spain"),
                                        QsoLineOf("20M", "CW", "JA1A", "Japan")}));
    folder.Write("granted_credits.tnv", "Mixed,Japan\r\n");
    TForm1& win = OpenActive();
    FindControl<QAction>(win, "Awardprogress1")->trigger();
    auto* progress = win.findChild<AwardProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    QTableWidget* grid = progress->Grid();
    // A selected or current cell is painted with the highlight, not with its slot colour, and
    // would be measured against the wrong background.
    grid->setCurrentItem(nullptr);
    grid->clearSelection();
    int coloured = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem* item = grid->item(row, column);
            const QColor background = item->background().color();
            // Cells without a colour of their own follow the scheme, and blank ones have no text
            // to read.
            if (item->background().style() == Qt::NoBrush || item->text().isEmpty()) {
                continue;
            }
            // Only what lies within the viewport can be grabbed, so each cell is brought into view
            // first.
            grid->scrollToItem(item);
            // Inside the grid lines, which are no text.
            const QRect inside = grid->visualItemRect(item).adjusted(2, 2, -2, -2);
            const QImage cell = grid->viewport()->grab(inside).toImage();
            // 4.5 is the usual accessibility minimum for the contrast of normal text.
            EXPECT_GE(TextContrast(cell, background), 4.5) << row << "," << column;
            ++coloured;
        }
    }
    // Guards against a loop that skipped every cell and so passed without measuring anything.
    EXPECT_GE(coloured, 4);
}

}  // namespace
