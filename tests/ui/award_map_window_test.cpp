#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "award_map_panel.h"
#include "award_progress_window.h"
#include "core/qso_line.h"
#include "form_controls.h"
#include "group_document.h"
#include "needed_list_panel.h"
#include "slot_colours.h"
#include "window_fixture.h"
#include "world_map_view.h"

namespace {

using quillmark::EntityAwardState;

// Japan three times (granted on Mixed), Spain on 40 m (new), France pending in an application,
// Chad on 4 m, which counts for no award; every other current entity is needed.
class AwardMapWindowTest : public WindowTest {
  protected:
    AwardMapWindowTest() {
        for (const char* name : {"dxcc_entities.tnv", "dxcc_awards.tnv", "coastlines.tnv"}) {
            std::filesystem::copy_file(quillmark::test::BuiltProgramFolder() / name, folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        folder.Write("qsl_1.tnv", FileText({QsoLineOf("40M", "CW", "EA1A", "Spain"),
                                            QsoLineOf("4M", "CW", "TT8A", "Chad"),
                                            QsoLineOf("20M", "CW", "JA1A", "Japan")}));
        folder.Write("qsl_2.tnv", FileText({QsoLineOf("2M", "SAT", "JA2B", "Japan"),
                                            QsoLineOf("20M", "CW", "JA3C", "Japan")}));
        folder.Write("granted_credits.tnv", "Mixed,Japan\r\n20M,Japan\r\n");
    }

    AwardProgressWindow& OpenProgress() {
        AwardProgressWindow& progress = OpenAwardProgressOf(Open());
        quillmark::PendingSlots pending;
        pending.Add("France", quillmark::kMixedColumn, 1);
        progress.SetCredits(GrantedOfFile(), pending);
        return progress;
    }

    quillmark::GrantedCredits GrantedOfFile() {
        quillmark::GrantedCredits granted;
        granted.Grant("Japan", quillmark::kMixedColumn);
        granted.Grant("Japan", quillmark::kFirstBandColumn + 4);  // 20M
        return granted;
    }

    // The call of the QSO the main window selects in a list; "" for none.
    std::string SelectedCall(quillmark::GroupKind kind) const {
        const int row = form->SelectedRow(kind);
        return row < 0 ? ""
                       : std::string(
                             quillmark::CallKey(form->Groups().Of(kind)[static_cast<size_t>(row)]));
    }

    static std::string Text(const QTableView* table) {
        return table->currentIndex().data().toString().toStdString();
    }

    static void ShowTab(AwardProgressWindow& progress, QWidget* tab) {
        progress.Tabs()->setCurrentWidget(tab);
    }

    static QStringList Entities(const QTableView& table) {
        QStringList names;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            names << table.model()->index(row, 0).data().toString();
        }
        return names;
    }

    static EntityAwardState StateOf(const WorldMapView& map, const std::string& entity) {
        for (const auto& placed : map.Entities()) {
            if (placed.entity == entity) {
                return placed.state;
            }
        }
        ADD_FAILURE() << entity << " is not on the map";
        return EntityAwardState::Needed;
    }
};

TEST_F(AwardMapWindowTest, TheNeededTabListsWhatTheChosenAwardLacks) {
    AwardProgressWindow& progress = OpenProgress();
    NeededListPanel* needed = progress.Needed();
    ShowTab(progress, needed);
    const QStringList mixed = Entities(*needed->Table());
    EXPECT_FALSE(mixed.contains("Japan"));         // granted
    EXPECT_FALSE(mixed.contains("Spain"));         // new on the sheets
    EXPECT_FALSE(mixed.contains("France"));        // pending
    EXPECT_TRUE(mixed.contains("Chad"));           // its 4 m QSO claims nothing
    EXPECT_FALSE(mixed.contains("East Germany"));  // deleted: never needed
    EXPECT_TRUE(needed->CountLine()->text().startsWith("Still needed for Mixed: "));

    // Enter on Chad's row selects its QSO in the main window's list.
    QTableView* table = needed->Table();
    const int chad = static_cast<int>(mixed.indexOf("Chad"));
    table->setCurrentIndex(table->model()->index(chad, 4));
    EXPECT_TRUE(table->currentIndex().data().toString().contains("4M")) << Text(table);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(SelectedCall(quillmark::GroupKind::Single), "TT8A");

    // Another award on either tab shows on both.
    QComboBox* award = needed->AwardBox();
    award->setCurrentIndex(award->findText("20M"));
    emit award->textActivated("20M");
    const QStringList twenty = Entities(*needed->Table());
    EXPECT_FALSE(twenty.contains("Japan"));
    EXPECT_TRUE(twenty.contains("Spain"));
    EXPECT_TRUE(twenty.contains("France"));
    EXPECT_EQ(progress.Map()->AwardBox()->currentText(), "20M");
}

TEST_F(AwardMapWindowTest, TheMapColoursEachEntityByItsStateAndChoosingOneListsItsQsos) {
    AwardProgressWindow& progress = OpenProgress();
    ShowTab(progress, progress.Map());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    WorldMapView* map = progress.Map()->Map();
    EXPECT_FALSE(map->Coastlines().empty());
    EXPECT_TRUE(progress.Map()->CoastlineFault()->isHidden());
    const struct {
        const char* entity;
        EntityAwardState state;
        QColor colour;
    } cases[] = {{"Japan", EntityAwardState::Granted, kGrantedSlotColour},
                 {"France", EntityAwardState::Pending, kPendingSlotColour},
                 {"Spain", EntityAwardState::New, kNewSlotColour},
                 {"Chad", EntityAwardState::Needed, kNeededSlotColour}};
    const QImage drawn = map->grab().toImage();
    for (const auto& c : cases) {
        EXPECT_EQ(StateOf(*map, c.entity), c.state) << c.entity;
        const std::optional<QPointF> dot = map->DotOf(c.entity);
        ASSERT_TRUE(dot) << c.entity;
        EXPECT_EQ(drawn.pixelColor((*dot * drawn.devicePixelRatio()).toPoint()), c.colour)
            << c.entity;
    }
    EXPECT_TRUE(progress.Map()->Counts()->text().startsWith(
        "Mixed, of the current entities: 1 granted, 1 pending, 1 new, "));

    // A chosen dot's QSOs are listed under the map, as a chosen cell's under the grid.
    EXPECT_TRUE(progress.SlotQsos()->isVisible());
    QTest::mouseClick(map, Qt::LeftButton, {}, map->DotOf("Japan")->toPoint());
    EXPECT_EQ(progress.findChild<QLabel*>("SlotCaption")->text(), "QSOs of Japan, Mixed: 3");
    EXPECT_EQ(progress.SlotQsos()->count(), 3);
    EXPECT_EQ(SelectedCall(quillmark::GroupKind::Single), "JA1A");

    // A QSO for Chad's needed slot turns its dot new at once.
    ASSERT_TRUE(form->Document()
                    .Add(quillmark::GroupKind::Multiple, QsoLineOf("20M", "CW", "TT8B", "Chad"))
                    .Changed());
    ProcessEvents();
    EXPECT_EQ(StateOf(*map, "Chad"), EntityAwardState::New);
}

TEST_F(AwardMapWindowTest, ADamagedCoastlineFileGivesAMapWithoutCoastlines) {
    folder.Write("coastlines.tnv", "0,0 1,1\n\xff\xfe garbage\n");
    AwardProgressWindow& progress = OpenProgress();
    ShowTab(progress, progress.Map());
    EXPECT_TRUE(progress.Map()->Map()->Coastlines().empty());
    EXPECT_FALSE(progress.Map()->CoastlineFault()->isHidden());
    EXPECT_TRUE(progress.Map()->CoastlineFault()->text().startsWith(
        "The map is drawn without coastlines: "));
    EXPECT_TRUE(progress.Map()->CoastlineFault()->text().contains("coastlines.tnv, line 2"));
    EXPECT_FALSE(progress.Map()->Map()->Entities().empty());
}

TEST_F(AwardMapWindowTest, TheMapSavesAsPngAndSvgAndPrintsOnA4Landscape) {
    AwardProgressWindow& progress = OpenProgress();
    ShowTab(progress, progress.Map());
    desktop.saveFileAnswers = {QString::fromStdString((folder / "map.png").string()),
                               QString::fromStdString((folder / "map.svg").string())};
    progress.findChild<QPushButton*>("SaveMapPng")->click();
    progress.findChild<QPushButton*>("SaveMapSvg")->click();
    ASSERT_EQ(desktop.savePresets.size(), 2u);
    EXPECT_TRUE(desktop.savePresets[0].endsWith("/award_map_Mixed.png"));
    EXPECT_EQ(folder.Read("map.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string svg = folder.Read("map.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<desc>Still needed for Mixed: "), std::string::npos);
    EXPECT_EQ(progress.findChild<QLabel*>("StatusLine")->text(),
              "Saved in " + QString::fromStdString((folder / "map.svg").string()));

    const auto pdf = folder / "map.pdf";
    desktop.PrintToPdf(QString::fromStdString(pdf.string()));
    QPrinter printer;
    progress.PrintMap(printer);
    EXPECT_EQ(folder.Read("map.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(progress.findChild<QLabel*>("StatusLine")->text(),
              "Printed to " + QString::fromStdString(pdf.string()));
}

}  // namespace
