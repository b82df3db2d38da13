#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "core/qso_groups.h"
#include "entities/entity_table.h"
#include "storage/settings.h"
#include "ui_services.h"

namespace quillmark {
struct ImportResult;
}

class Desktop;
class GroupDocument;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

/// The import dialog "Data import from ADIF file": Browse chooses the source, Start imports
/// it into the single-QSO group and reports, then the dialog closes. Create it once and show
/// it with exec() from the Import menu; the source path stays between openings, and the
/// counts of the last run stay shown until the next one starts. The four import options
/// under the source line are read from "quillmark.ini" when the dialog is made and written
/// there whenever the user changes one. For example:
///
///     Form2 = new TForm2(Services(), this);
///     ...
///     Form2->exec();  // the Import menu's "Import data from ADIF file"
class TForm2 : public QDialog {
    Q_OBJECT
  public:
    /// The import runs through the services' group document, so the single list and its caption
    /// follow the run; everything they name must outlive the dialog.
    explicit TForm2(UiServices services, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;              // "Source file"
    QLineEdit* Edit1 = nullptr;            // the source path, read-only
    QPushButton* Button4 = nullptr;        // "Browse"
    QPushButton* Button1 = nullptr;        // "Start"
    QCheckBox* CheckBox1 = nullptr;        // entity from the call
    QCheckBox* CheckBox2 = nullptr;        // skip duplicates
    QCheckBox* CheckBox3 = nullptr;        // cards received only
    QCheckBox* CheckBox4 = nullptr;        // not granted
    QCheckBox* CheckBox5 = nullptr;        // not LoTW confirmed
    QLabel* Label2 = nullptr;              // the status line: what the last run suggests
    QLabel* Label3 = nullptr;              // the last run's rejections by reason
    QProgressBar* ProgressBar1 = nullptr;  // shown only while a run goes on

    /// Chooses the source file; a cancelled choice keeps the path.
    void Button4Click();
    /// Runs the import of the source in Edit1.
    void Button1Click();
    /// Whether an import run is going on.
    bool Running() const { return running_; }
    /// The options as the check boxes show them.
    quillmark::ImportOptions Options() const;

  public slots:
    /// Refused while a run goes on: the run must end before the dialog closes.
    void reject() override;
    /// Closes the dialog and gives the activation back to the window it was opened from.
    void done(int result) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    /// Remembers the options after the user changed one; a failed write is reported.
    void OptionClicked();
    void EnableInput(bool enabled);
    void ShowRunCounts(const quillmark::ImportResult& result,
                       const quillmark::ImportOptions& options);
    void ShowRunState();
    void ProcessEventsNow();

    UiServices context_;
    bool running_ = false;
    // What the run reported since the window last caught up with it.
    size_t shownLines_ = 0;
    size_t singleCount_ = 0;
    bool singleCountChanged_ = false;
    std::string statusText_;
    QElapsedTimer sinceEvents_;
};
