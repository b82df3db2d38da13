#pragma once

#include <QStringList>

class QBoxLayout;
class QComboBox;
class QWidget;

/// Adds "Award:" and a box of the awards to a row of fields: the award the needed list and the
/// map are drawn for, Mixed first.
QComboBox* AddAwardChoice(QBoxLayout& row, const QStringList& awards, QWidget* parent);
