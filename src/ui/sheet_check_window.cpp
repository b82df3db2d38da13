/*
 * Runs a check function it is given and shows the findings, filtered by level, over a text
 * summary. Refresh is the one path by which results reach the window: the constructor, SetCheck
 * and a change of the groups all go through it, and it refills the summary, the model and the
 * counts in the filter. The filter box changes only the least level in the model, without a new
 * check. A chosen finding leaves as rowChosen, held back while stale_ is set.
 */
#include "sheet_check_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "award/sheet_check_text.h"
#include "finding_list_model.h"
#include "follow_group_changes.h"
#include "group_document.h"
#include "item_activation.h"
#include "ui_text.h"

using quillmark::FindingLevel;

namespace {

// The filter's choices, gravest first; the item index is the least level shown.
constexpr FindingLevel kFilterLevels[] = {FindingLevel::Error, FindingLevel::Warning,
                                          FindingLevel::Note};

}  // namespace

SheetCheckWindow::SheetCheckWindow(std::function<quillmark::SheetCheck()> check,
                                   GroupDocument& document, QWidget* parent)
    : QDialog(parent), check_(std::move(check)) {
    setObjectName("SheetCheckWindow");
    setWindowTitle("Check the record sheets");
    setAccessibleName("Check the record sheets");
    resize(900, 520);

    model_ = new FindingListModel(this);
    levelFilter_ = new QComboBox(this);
    levelFilter_->setObjectName("LevelFilter");
    // Three empty items only make room: ShowCounts writes their texts by index, in the order of
    // kFilterLevels.
    levelFilter_->addItems({"", "", ""});
    // The cast holds only while the FindingLevel values Error, Warning and Note match positions 0,
    // 1 and 2 of kFilterLevels. It is set before the connect, so the model is not told a level it
    // already has.
    levelFilter_->setCurrentIndex(static_cast<int>(model_->LeastLevel()));
    auto* filterLabel = new QLabel("&Show:", this);
    filterLabel->setBuddy(levelFilter_);
    levelFilter_->setAccessibleName("Show");
    connect(levelFilter_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports -1 when it has no current item, which must not index the array.
        if (index >= 0 && index < static_cast<int>(std::size(kFilterLevels))) {
            model_->SetLeastLevel(kFilterLevels[index]);
        }
    });

    findings_ = new QTreeView(this);
    findings_->setObjectName("FindingList");
    findings_->setAccessibleName("Findings");
    findings_->setRootIsDecorated(false);
    findings_->setUniformRowHeights(true);
    findings_->setAllColumnsShowFocus(true);
    findings_->setModel(model_);
    findings_->header()->setStretchLastSection(true);
    const int digits = findings_->fontMetrics().horizontalAdvance("000000");
    findings_->setColumnWidth(0, digits);
    findings_->setColumnWidth(1, findings_->fontMetrics().horizontalAdvance("warning") * 3 / 2);
    ActOnCurrentItem(*findings_, [this](const QModelIndex& index) { ChooseFinding(index.row()); });

    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName("CheckSummary");
    summary_->setAccessibleName("Summary");
    summary_->setReadOnly(true);
    summary_->setFixedHeight(summary_->fontMetrics().lineSpacing() * 11);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(levelFilter_);
    filterRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(findings_, 1);
    layout->addWidget(summary_);

    // The arrow keys walk the findings from the start, not the filter's choices.
    findings_->setFocus();

    // The rows the findings name may be other QSOs after a change: nothing is chosen from them
    // until the check ran again.
    FollowGroupChanges(document, *this, stale_, [this] { Refresh(); });
    // The first run comes last, because Refresh writes to the model, the summary and the filter
    // made above.
    Refresh();
}

void SheetCheckWindow::Refresh() {
    // Read before SetFindings replaces the rows, since the current index may not outlive that.
    // With row 7 current and 5 findings left, the clamp below gives row 4; with none current, -1
    // becomes row 0.
    const int current = findings_->currentIndex().row();
    quillmark::SheetCheck check = check_();
    QString summaryText;
    for (const std::string& line : quillmark::SummaryLines(check.summary)) {
        summaryText += FromSystemText(line) + "\n";
    }
    summary_->setPlainText(summaryText.trimmed());
    model_->SetFindings(std::move(check.findings));
    // Cleared only once the new findings are in the model, so a check that throws leaves the flag
    // as it was.
    stale_ = false;
    ShowCounts();
    // The user works down the list: stay near where they were.
    const int rows = model_->rowCount();
    // Without rows the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // does not allow.
    if (rows > 0) {
        findings_->setCurrentIndex(model_->index(std::clamp(current, 0, rows - 1), 0));
    }
}

void SheetCheckWindow::SetCheck(std::function<quillmark::SheetCheck()> check) {
    check_ = std::move(check);
    Refresh();
}

// The counts add up as the choices widen: 2 errors, 3 warnings and 4 notes show as 2, 5 and 9.
void SheetCheckWindow::ShowCounts() {
    const size_t errors = model_->CountOf(FindingLevel::Error);
    const size_t warnings = model_->CountOf(FindingLevel::Warning);
    const size_t notes = model_->CountOf(FindingLevel::Note);
    levelFilter_->setItemText(0, QString("Errors (%1)").arg(errors));
    levelFilter_->setItemText(1, QString("Errors and warnings (%1)").arg(errors + warnings));
    levelFilter_->setItemText(2, QString("All, notes too (%1)").arg(errors + warnings + notes));
}

void SheetCheckWindow::ChooseFinding(int row) {
    const size_t sheetRow = model_->SheetRowOf(row);
    // Sheet rows count from 1, so 0 stands for a finding that names no row, and choosing it does
    // nothing.
    if (sheetRow > 0 && !stale_) {
        emit rowChosen(sheetRow);
    }
}
