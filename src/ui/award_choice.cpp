#include "award_choice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

QComboBox* AddAwardChoice(QBoxLayout& row, const QStringList& awards, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName("AwardChoice");
    box->addItems(awards);
    box->setAccessibleName("Award");
    auto* label = new QLabel("&Award:", parent);
    label->setBuddy(box);
    row.addWidget(label);
    row.addWidget(box);
    return box;
}
