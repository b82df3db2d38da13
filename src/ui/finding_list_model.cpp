#include "finding_list_model.h"

#include "ui_text.h"

using quillmark::Finding;
using quillmark::FindingLevel;

namespace {

constexpr int kColumnCount = 3;

// The texts quote the group lines, which are single-byte text.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString NumberText(size_t row) {
    return row == 0 ? QString() : QString::number(row);
}

}  // namespace

FindingListModel::FindingListModel(QObject* parent) : QAbstractTableModel(parent) {}

void FindingListModel::SetFindings(std::vector<Finding> findings) {
    beginResetModel();
    findings_ = std::move(findings);
    counts_ = {};
    for (const Finding& finding : findings_) {
        ++counts_[static_cast<size_t>(finding.level)];
    }
    Select();
    endResetModel();
}

void FindingListModel::SetLeastLevel(FindingLevel level) {
    beginResetModel();
    leastLevel_ = level;
    Select();
    endResetModel();
}

void FindingListModel::Select() {
    shown_.clear();
    for (size_t i = 0; i < findings_.size(); ++i) {
        // The levels run from the gravest: Error, Warning, Note.
        if (findings_[i].level <= leastLevel_) {
            shown_.push_back(i);
        }
    }
}

size_t FindingListModel::CountOf(FindingLevel level) const {
    return counts_[static_cast<size_t>(level)];
}

size_t FindingListModel::SheetRowOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= shown_.size()) {
        return 0;
    }
    return findings_[shown_[static_cast<size_t>(row)]].row;
}

int FindingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int FindingListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant FindingListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= shown_.size()) {
        return {};
    }
    const Finding& finding = findings_[shown_[static_cast<size_t>(index.row())]];
    const QString level = FromSystemText(quillmark::LevelName(finding.level));
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case 0:
                    return NumberText(finding.row);
                case 1:
                    return level;
                default:
                    return Latin1(finding.text);
            }
        case Qt::ToolTipRole:  // a long text is cut at the window's edge
            return index.column() == 2 ? Latin1(finding.text) : QVariant();
        case Qt::TextAlignmentRole:
            return index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::AccessibleTextRole: {
            // A screen reader reads the whole finding, whichever cell has the focus.
            const QString about =
                finding.row == 0 ? QString("Sheets") : QString("No. %1").arg(finding.row);
            return QString("%1, %2: %3").arg(about, level, Latin1(finding.text));
        }
        default:
            return {};
    }
}

QVariant FindingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    static const char* const kTitles[kColumnCount] = {"No.", "Level", "Text"};
    return section >= 0 && section < kColumnCount ? QString(kTitles[section]) : QVariant();
}
