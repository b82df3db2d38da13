#include "sheet_check_window.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "award/sheet_check_text.h"

namespace {

constexpr int kRowRole = Qt::UserRole;

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SheetCheckWindow::SheetCheckWindow(const quillmark::SheetCheck& check, QWidget* parent)
    : QDialog(parent) {
    setObjectName("SheetCheckWindow");
    setWindowTitle("Check the record sheets");
    resize(900, 520);

    findings_ = new QTreeWidget(this);
    findings_->setObjectName("FindingList");
    findings_->setRootIsDecorated(false);
    findings_->setUniformRowHeights(true);
    findings_->setHeaderLabels({"No.", "Level", "Text"});
    findings_->header()->setStretchLastSection(true);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(check.findings.size()));
    for (const quillmark::Finding& finding : check.findings) {
        auto* item = new QTreeWidgetItem(
            {finding.row == 0 ? QString() : QString::number(finding.row),
             Latin1(std::string(quillmark::LevelName(finding.level))), Latin1(finding.text)});
        item->setData(0, kRowRole, QVariant::fromValue<qulonglong>(finding.row));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(2, item->text(2));  // a long text is cut at the window's edge
        items.append(item);
    }
    findings_->addTopLevelItems(items);
    findings_->resizeColumnToContents(0);
    findings_->resizeColumnToContents(1);
    connect(findings_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { FindingDoubleClicked(item); });

    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName("CheckSummary");
    summary_->setReadOnly(true);
    QString summaryText;
    for (const std::string& line : quillmark::SummaryLines(check.summary)) {
        summaryText += Latin1(line) + "\n";
    }
    summary_->setPlainText(summaryText.trimmed());
    summary_->setFixedHeight(summary_->fontMetrics().lineSpacing() * 8);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(findings_, 1);
    layout->addWidget(summary_);
}

void SheetCheckWindow::FindingDoubleClicked(QTreeWidgetItem* item) {
    const auto row = item->data(0, kRowRole).toULongLong();
    if (row > 0) {
        emit rowChosen(static_cast<std::size_t>(row));
    }
}
