#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "award/award_standings.h"

class QLabel;
class QTableWidget;

/// Where each award stands: per award of the steps table, the count granted, after the pending
/// applications and if this application is granted, the next step and the slots it lacks.
/// A missing or damaged steps table is said in place of the standings.
class AwardStandingsPanel : public QWidget {
    Q_OBJECT
  public:
    /// Reads the steps table of the program folder once.
    AwardStandingsPanel(const std::filesystem::path& programFolder, QWidget* parent);

    QTableWidget* Table() const { return table_; }
    /// The fault of the steps table; hidden when it was read.
    QLabel* Fault() const { return fault_; }

    /// Counts the standings over the slots afresh.
    void Show(const quillmark::StandingSlots& counted, const quillmark::EntityStatus& status);

  private:
    std::optional<quillmark::AwardRules> rules_;
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* fault_ = nullptr;
};
