#include "tform1_widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "spoken_qso.h"
#include "text_contrast.h"

namespace {

constexpr int kRowHeight = 15;
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

// Draws the text one character a cell of the font's whole-pixel advance, `indent` pixels in,
// so its columns fall where the column lines expect them whatever the font's fractional width.
void DrawCells(QPainter* painter, const QStyleOptionViewItem& option, const QString& text,
               int indent) {
    const QFontMetrics metrics(option.font);
    const int advance = metrics.horizontalAdvance('M');
    const int baseline =
        option.rect.top() + (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
    for (qsizetype i = 0; i < text.size(); ++i) {
        painter->drawText(
            QPoint(option.rect.left() + indent + static_cast<int>(i) * advance, baseline),
            QString(text[i]));
    }
}

}  // namespace

QsoGroupModel::QsoGroupModel(const quillmark::QsoGroup& group, QObject* parent)
    : QAbstractListModel(parent), group_(group), shownRows_(static_cast<int>(group.size())) {}

int QsoGroupModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

QVariant QsoGroupModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::AccessibleTextRole) {
        return SpokenQso(data(index, Qt::DisplayRole).toString());
    }
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shownRows_) {
        return {};
    }
    int row = index.row();
    if (changedRow_ >= 0 && row >= changedRow_) {
        if (changeShift_ < 0 && row == changedRow_) {
            return {};  // the removed line is gone from the group already
        }
        row += changeShift_;
    }
    if (static_cast<size_t>(row) >= group_.size()) {
        return {};
    }
    // The lines are single-byte text; Latin-1 shows every byte as one character cell.
    return QString::fromLatin1(group_[static_cast<size_t>(row)]);
}

void QsoGroupModel::RowInserted(int row) {
    changedRow_ = row;
    changeShift_ = 1;
    beginInsertRows({}, row, row);
    ++shownRows_;
    changedRow_ = -1;
    endInsertRows();
}

void QsoGroupModel::RowRemoved(int row) {
    changedRow_ = row;
    changeShift_ = -1;
    beginRemoveRows({}, row, row);
    --shownRows_;
    changedRow_ = -1;
    endRemoveRows();
}

void QsoGroupModel::RowsSwapped(int upper) {
    emit dataChanged(index(upper), index(upper + 1));
}

void QsoGroupModel::Reset() {
    beginResetModel();
    shownRows_ = static_cast<int>(group_.size());
    endResetModel();
}

QFont ListFont() {
    // A pixel size whose advance is 8 pixels keeps the columns where the lists expect them;
    // if no size gives exactly 8 the column lines still follow the real advance.
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    for (int pixels : {13, 12, 14, 11}) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance('M') == 8) {
            return font;
        }
    }
    font.setPixelSize(13);
    return font;
}

std::array<int, 4> ColumnLineXs(int advance) {
    // Three quarters into the blank cell: x 38, 86, 158 and 286 for 8-pixel cells.
    std::array<int, 4> xs{};
    const int columns[] = {5, 11, 20, 36};
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] = (columns[i] - 1) * advance + (advance * 3) / 4;
    }
    return xs;
}

GroupRowDelegate::GroupRowDelegate(ColourOf colourOf, QObject* parent)
    : QStyledItemDelegate(parent), colourOf_(std::move(colourOf)) {}

void GroupRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor background = selected ? kMaroon : colourOf_(index.row());
    // Navy and the scheme's highlighted text, unless the line colour or scheme makes them
    // unreadable.
    const QColor text = ReadableOn(
        background,
        selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : kNavy);
    const QString line = index.data(Qt::DisplayRole).toString();

    painter->save();
    painter->setFont(option.font);
    const int advance = QFontMetrics(option.font).horizontalAdvance('M');
    // Only the character cells are filled: the line's trailing blanks carry the colour.
    painter->fillRect(
        QRect(option.rect.left(), option.rect.top(), advance * line.size(), option.rect.height()),
        background);
    painter->setPen(text);
    DrawCells(painter, option, line, 0);
    painter->restore();
}

QSize GroupRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

void HeaderRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    constexpr int kTextIndent = 2;
    painter->save();
    painter->setFont(option.font);
    // The strip's grey stays in a dark scheme, whose light text would vanish on it.
    painter->setPen(
        ReadableOn(option.palette.color(QPalette::Base), option.palette.color(QPalette::Text)));
    DrawCells(painter, option, index.data(Qt::DisplayRole).toString(), kTextIndent);
    painter->restore();
}

GroupListBox::GroupListBox(QColor lineColour, QWidget* parent)
    : QListView(parent), lineColour_(lineColour) {
    setFont(ListFont());
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void GroupListBox::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(lineColour_);
    const int advance = QFontMetrics(font()).horizontalAdvance('M');
    for (int x : ColumnLineXs(advance)) {
        painter.drawLine(x, 0, x, viewport()->height());
    }
    // The list the keys go to wears a frame in the highlight colour.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
}

void GroupListBox::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    viewport()->update();
}

void GroupListBox::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    viewport()->update();
}

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent) {}

void StatusPanel::SetText(const QString& text) {
    text_ = text;
    repaint();
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    painter.fillRect(rect(), background);
    QFont font = this->font();
    font.setBold(true);
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(ReadableOn(background, kMaroon));
    const QFontMetrics metrics(font);
    painter.drawText(QPoint(2, 2 + metrics.ascent()), text_);
}
