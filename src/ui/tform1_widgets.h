#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>
#include <array>
#include <functional>

#include "core/qso_group.h"

/// A list model straight over a QSO group: rows are read from the group when drawn, so a
/// group of 100,000 lines costs nothing to show. The owner tells the model what changed.
class QsoGroupModel : public QAbstractListModel {
    Q_OBJECT
  public:
    QsoGroupModel(const quillmark::QsoGroup& group, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void RowInserted(int row);
    void RowRemoved(int row);
    void RowsSwapped(int upper);  // rows upper and upper + 1 changed places
    void Reset();

  private:
    const quillmark::QsoGroup& group_;
    int shownRows_ = 0;  // the count the views were last told
    // The row the group has already inserted (+1) or removed (-1) while the views are being
    // told: until they know, the rows from there on answer as they stood before.
    int changedRow_ = -1;
    int changeShift_ = 0;
};

/// The lists' fixed-pitch font: 8-pixel character cells, like the lists were designed for.
QFont ListFont();
/// x of the column lines for a character advance: inside the blank columns 5, 11, 20 and 36.
std::array<int, 4> ColumnLineXs(int advance);

/// Draws a group row: the whole line, trailing blanks included, each character cell on the
/// row's background (maroon when selected), then the column lines over it. The text is navy
/// (the highlighted text when selected), black or white where that would not read.
class GroupRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using ColourOf = std::function<QColor(int row)>;
    GroupRowDelegate(ColourOf colourOf, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    ColourOf colourOf_;
};

/// Draws the column header's one row: its text in the list's font and the default text
/// colour (black or white where that would not read on the strip), 2 pixels in from the left
/// edge, so each title starts right of its column line.
class HeaderRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

/// A list box of fixed 15-pixel rows with the column lines drawn over every paint, framed in
/// the highlight colour while it has the focus.
class GroupListBox : public QListView {
    Q_OBJECT
  public:
    GroupListBox(QColor lineColour, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QColor lineColour_;
};

/// The status bar's one panel: its text in maroon (black or white where maroon would not read
/// on the scheme's window colour), bold, 10 points, 2 pixels in.
class StatusPanel : public QWidget {
    Q_OBJECT
  public:
    explicit StatusPanel(QWidget* parent);
    void SetText(const QString& text);
    const QString& Text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};
