/*
 * Lists the QSOs of recorded applications that are not credited yet, refused or granted before,
 * and opens the stored line behind a chosen one. The constructor does all the filling: one pass
 * over the applications gathers the counts lines, the list rows and listed_, and the labels and
 * layout follow from them. Nothing here refills the list afterwards; ShowLine finds a row's
 * application and QSO through listed_.
 */
#include "reconcile_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop.h"
#include "item_activation.h"
#include "spoken_qso.h"
#include "ui_text.h"

// The parameter is moved into applications_ before the body runs, so the body must read the
// member.
ReconcileWindow::ReconcileWindow(std::vector<quillmark::Application> applications,
                                 const std::vector<quillmark::Reconciliation>& reconciliations,
                                 Desktop& desktop, QWidget* parent)
    : QDialog(parent), applications_(std::move(applications)), desktop_(desktop) {
    setObjectName("Reconcile");
    setWindowTitle("Applications and granted credits");
    resize(760, 420);

    QStringList counts;
    notCredited_ = new QListWidget(this);
    notCredited_->setObjectName("NotCredited");
    notCredited_->setAccessibleName("QSOs not credited yet, refused or granted before");
    notCredited_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The two vectors are paired by position: reconciliations[a] must belong to applications_[a],
    // so the caller passes at least as many reconciliations as applications.
    for (size_t a = 0; a < applications_.size(); ++a) {
        const quillmark::Application& application = applications_[a];
        counts << FromSystemText(
            quillmark::ReconciliationCountsText(application, reconciliations[a]));
        const quillmark::Reconciliation& reconciliation = reconciliations[a];
        for (const auto& [indexes, mark] :
             {std::pair{&reconciliation.notCredited, ""},
              std::pair{&reconciliation.refused, "refused  "},
              std::pair{&reconciliation.grantedBefore, "granted before it was recorded  "}}) {
            for (size_t index : *indexes) {
                // Pushed in step with the item below, so row n of the list widget is listed_[n].
                // Sorting the widget, or adding to only one of the two, would make ShowLine open
                // the wrong QSO.
                listed_.emplace_back(a, index);
                auto* item = new QListWidgetItem(
                    QString("Application %1  %2").arg(application.number).arg(mark) +
                        FromSystemText(quillmark::RecordedQsoText(application, index)),
                    notCredited_);
                // Heard as the main lists are, not as columns of blanks.
                const QString spokenMark = QString(mark).trimmed();
                // For application 3 and index 4 in the refused list, the mark trims to "refused"
                // and the text begins "Application 3, refused, No. 5, ". An empty mark adds no
                // comma, giving "Application 3, No. 5, ".
                item->setData(Qt::AccessibleTextRole,
                              QString("Application %1, %2No. %3, %4")
                                  .arg(application.number)
                                  .arg(spokenMark.isEmpty() ? QString() : spokenMark + ", ")
                                  .arg(index + 1)
                                  .arg(SpokenQso(FromSystemText(application.qsos[index].line))));
            }
        }
    }
    auto* summary = new QLabel(counts.join('\n'), this);
    summary->setObjectName("Counts");
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* caption = new QLabel(
        listed_.empty()
            ? QString("Every QSO of these applications is credited.")
            : QString("Not credited yet, refused or granted before: %1 QSOs. Double-click one, "
                      "or press Enter on it, to see its application's line.")
                  .arg(listed_.size()),
        this);
    caption->setObjectName("Caption");
    ActOnCurrentItem(*notCredited_, [this](const QModelIndex& index) { ShowLine(index.row()); });

    auto* close = new QPushButton("Close", this);
    // Buttons in a QDialog are auto-default; left so, Enter pressed in the list could also press
    // Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(caption);
    layout->addWidget(notCredited_, 1);
    layout->addLayout(buttons);
}

void ReconcileWindow::ShowLine(int listRow) {
    // An invalid model index has row -1, and it must be refused before the cast to size_t.
    if (listRow < 0 || static_cast<size_t>(listRow) >= listed_.size()) {
        return;
    }
    const auto [a, index] = listed_[static_cast<size_t>(listRow)];
    const quillmark::Application& application = applications_[a];
    const quillmark::RecordedQso& qso = application.qsos[index];
    desktop_.ShowMessage(
        this, "Information",
        QString("Application %1 of %2 \"%3\"\nNo. %4, from the %5 list:\n%6")
            .arg(application.number)
            .arg(FromSystemText(quillmark::DateText(application.date)),
                 FromSystemText(application.name))
            .arg(index + 1)
            .arg(qso.list == quillmark::GroupKind::Single ? "single-QSO" : "multiple-QSO")
            .arg(FromSystemText(qso.line)),
        MessageIcon::Information);
}
