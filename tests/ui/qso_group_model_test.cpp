/*
 * Runs a QsoGroupModel through insertions, removals, a swap and resets with Qt's model tester
 * attached. Each test edits the group first and then calls the matching notification on the model.
 * What the tester finds wrong arrives as Qt log messages, which the fixture's handler gathers in a
 * list that must still be empty at the end.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QString>
#include <QStringList>
#include <string>

#include "core/qso_group.h"
#include "tform1_widgets.h"

namespace {

// Collects what Qt's model tester reports instead of letting it end the program.
QStringList* testerReports = nullptr;

// Qt takes a plain function as handler, so the list is reached through testerReports. Debug and
// info messages are dropped; a warning from any category counts as a report.
void CollectTesterReports(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (testerReports != nullptr && type != QtDebugMsg && type != QtInfoMsg) {
        testerReports->push_back(QString::fromLatin1(context.category) + ": " + message);
    }
}

std::string Line(int number) {
    return " 20M CW    08-01-02 Q1A" + std::to_string(number) + "             Somewhere";
}

// The window changes a group first and then tells its model, as TForm1 does; Qt's tester
// checks every answer and signal of the model on the way.
class QsoGroupModelTest : public ::testing::Test {
  protected:
    QsoGroupModelTest() {
        for (int i = 0; i < 5; ++i) {
            group.Append(Line(i));
        }
        // The handler goes in before the tester is built, because the tester already checks the
        // model in its constructor.
        testerReports = &reports;
        previousHandler = qInstallMessageHandler(CollectTesterReports);
        model = new QsoGroupModel(group, nullptr);
        tester = new QAbstractItemModelTester(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~QsoGroupModelTest() override {
        // The tester goes before the model it watches, and both go while the handler can still
        // reach the list.
        delete tester;
        delete model;
        qInstallMessageHandler(previousHandler);
        testerReports = nullptr;
    }

    QString Shown(int row) const {
        return model->data(model->index(row), Qt::DisplayRole).toString();
    }

    quillmark::QsoGroup group;
    QStringList reports;
    QtMessageHandler previousHandler = nullptr;
    QsoGroupModel* model = nullptr;
    QAbstractItemModelTester* tester = nullptr;
};

TEST_F(QsoGroupModelTest, InsertionsAtTheFrontMiddleAndEnd) {
    // The group grows from 5 to 7 lines on the way, so row 7 is the end when its turn comes.
    for (size_t row : {size_t{0}, size_t{3}, size_t{7}}) {
        group.Insert(row, Line(100 + static_cast<int>(row)));
        model->RowInserted(static_cast<int>(row));
        EXPECT_EQ(Shown(static_cast<int>(row)), QString::fromStdString(group[row]));
    }
    EXPECT_EQ(model->rowCount(), 8);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(QsoGroupModelTest, RemovalsAtTheFrontMiddleAndEnd) {
    for (size_t row : {size_t{0}, size_t{1}, size_t{2}}) {
        group.Remove(row);
        model->RowRemoved(static_cast<int>(row));
    }
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(Shown(1), QString::fromStdString(Line(3)));
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

TEST_F(QsoGroupModelTest, SwapsAndResets) {
    group.Swap(1, 2);
    model->RowsSwapped(1);
    EXPECT_EQ(Shown(1), QString::fromStdString(Line(2)));
    group.Clear();
    model->Reset();
    EXPECT_EQ(model->rowCount(), 0);
    group.Append(Line(7));
    model->Reset();
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();
}

}  // namespace
