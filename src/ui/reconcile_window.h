#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "award/application_reconcile.h"
#include "storage/applications_file.h"

class Desktop;
class QLabel;
class QListWidget;

/// The recorded applications against the granted credits: per application the QSOs credited and
/// not credited yet (refused, for one the desk answered), then a list of those not credited yet,
/// the refused ones and those granted before the application was recorded. A double-click, Enter or
/// Space on one shows its application's stored line with the application's number, date and name.
class ReconcileWindow : public QDialog {
    Q_OBJECT
  public:
    ReconcileWindow(std::vector<quillmark::Application> applications,
                    const std::vector<quillmark::Reconciliation>& reconciliations, Desktop& desktop,
                    QWidget* parent);

    QListWidget* NotCredited() const { return notCredited_; }
    /// Shows the application's line of the listed QSO.
    void ShowLine(int listRow);

  private:
    std::vector<quillmark::Application> applications_;
    /// Per listed QSO: its application (an index into applications_) and its index there.
    std::vector<std::pair<size_t, size_t>> listed_;
    Desktop& desktop_;
    QListWidget* notCredited_ = nullptr;
};
