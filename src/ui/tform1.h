#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/clock.h"
#include "job/job.h"
#include "ui_services.h"

class QAction;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QRadioButton;
class AwardFilesDocument;
class Desktop;
class GroupDocument;
class QsoGroupModel;
class StatusPanel;
class TForm2;
class TextViewer;
namespace quillmark {
struct StartupMessage;
}

/// The main window: the entry area, the two QSO lists and the menus. It owns the job (the
/// folder's groups, entities and running settings) and the colour keys of the lists from
/// start-up to the end of the run.
/// Controls keep their form names so the handlers read like the rest of the program.
class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    /// Runs the whole start-up sequence over the program folder (data and group files); today's
    /// date comes from the clock.
    TForm1(std::filesystem::path programFolder, Desktop& desktop, quillmark::Clock clock,
           QWidget* parent = nullptr);
    ~TForm1() override;

    /// True when start-up found a required file missing: the program must end at once,
    /// without the window being used and without writing the settings.
    bool TerminateRequested() const { return terminateRequested_; }

    /// Makes the import dialog, hidden, once; the Import menu shows it.
    void CreateImportDialog();

    // ---- State owned by the window ----
    const std::filesystem::path& ProgramFolder() const { return job_.folder; }
    Desktop& desktop() { return desktop_; }
    /// Today's date by the window's clock (the UTC date, as the logs keep theirs).
    quillmark::CalendarDate Today() const { return job_.Today(); }
    const quillmark::QsoGroups& Groups() const { return job_.groups; }
    quillmark::Settings& RunningSettings() { return job_.settings; }
    const quillmark::EntityTable& Entities() const { return job_.entities; }
    /// The Country list's items in ComboBox3's order, "?????" first.
    const quillmark::CountryList& Countries() const { return job_.countries; }
    /// What every command module works through; made afresh for each command.
    UiServices Services();

    /// The list that shows a group, and back.
    QListView* ListOf(quillmark::GroupKind kind) const;
    /// The selected row of a group's list, or -1.
    int SelectedRow(quillmark::GroupKind kind) const;
    /// Selects a row of a group's list (-1 clears the selection) and shows it.
    void SelectRow(quillmark::GroupKind kind, int row);
    /// Selects the first line equal to the text, letter case ignored; returns its row or -1.
    int SelectFirstEqual(quillmark::GroupKind kind, const quillmark::QsoLine& line);
    /// Every change of the groups goes through it, and the lists and captions follow it.
    GroupDocument& Document() { return *document_; }
    /// Panel 0 of the status bar: the version text, or what a long command is doing.
    void SetStatusText(const QString& text);
    QString StatusText() const;
    /// Shows a failed operation's error text in the standard error box.
    void ShowError(const QString& text);
    /// Shows a text output the desktop could not open in the window's one viewer, a tab a file.
    void ShowInViewer(const QString& path);

    // ---- Colour keys of the lists ----
    const std::vector<std::string>& BandModeKeys() const { return band_mode_; }
    const std::vector<std::string>& CallKeys() const { return calls_; }
    /// The background of a row that is not selected (line colour #1 or #2 by its block).
    QColor RowColour(quillmark::GroupKind kind, int row) const;
    /// Columns 1-10 (single) or 21-35 (multiple) of a line, as they stand.
    static std::string ColourKeyOf(quillmark::GroupKind kind, const quillmark::QsoLine& line);

  public slots:
    // Start-up, activation and exit.
    void Button6Click();  // Exit: closes the window
    // Group commands.
    void DeleteQSO1Click();
    void DeleteQSO2Click();
    void MoveQSOtoMultipleQSOsGroup1Click();
    void MoveQSOtoSingleQSOsgroup1Click();
    void MoveQSOup1Click();
    void MoveQSOdown1Click();
    void CopyCalltoClipboard1Click();
    void CopyCalltoClipboard2Click();
    void Startanewjob1Click();
    void ImportdatafromADIFfile1Click();
    // Colours and drawing.
    void Linecolor11Click();  // asks line colour #1
    void Linecolor21Click();  // asks line colour #2
    void RebuildColourKeys();
    void DrawColumnLines();
    // Help.
    void Helpfile1Click();
    void About1Click();
    /// The guide's HTML pages in the browser, for a desktop that cannot open the CHM file.
    void OpenHelpPages();

    // ---- Manual entry (tform1_entry.cpp): declarations go in this block ----
    // Manual entry and editing
    void Button5Click();  // Add
    void EditQSO1Click();
    void EditQSO2Click();
    void Button7Click();   // Apply
    void Button8Click();   // Cancel
    void Edit3Exit();      // leaving Call: the entity is guessed from the call
    void ComboBox3Exit();  // leaving Country: a name in another letter case is that name
    void Edit4Exit();      // leaving Year, Month, Day: the date field checks
    void Edit5Exit();
    void edit6Exit();

  public:
    enum class EntryMode { Adding, Editing };
    EntryMode CurrentEntryMode() const { return entryMode_; }
    /// Key handlers of the entry fields; true when the key was consumed.
    bool Edit3KeyPress(QKeyEvent* event);
    bool ComboBox3KeyPress(QKeyEvent* event);
    bool Edit4KeyPress(QKeyEvent* event);
    bool Edit5KeyPress(QKeyEvent* event);
    bool Edit6KeyPress(QKeyEvent* event);
    bool ComboBox1KeyPress(QKeyEvent* event);
    bool ComboBox2KeyPress(QKeyEvent* event);
    bool Edit4KeyDown(QKeyEvent* event);
    bool Edit5KeyDown(QKeyEvent* event);
    bool Edit6KeyDown(QKeyEvent* event);

  private:
    void ConnectEntryHandlers();
    bool EntryEvent(QObject* watched, QEvent* event);
    void EditQSO(quillmark::GroupKind kind);
    void EndEdit();
    void ResetCallAndCountry();
    /// Sends the focus back to a field whose check failed, without running exit checks.
    void KeepFocusIn(QWidget* field);
    /// Gives the focus to a field once a message box about it has closed.
    void FocusAfterMessage(QWidget* field);
    /// False, with the focus in the first date field that is not acceptable.
    bool DateFieldsAcceptable();
    bool CheckEntryFields();

    EntryMode entryMode_ = EntryMode::Adding;
    quillmark::GroupKind editGroup_ = quillmark::GroupKind::Single;
    quillmark::QsoLine editedLine_;  // the line Edit QSO opened, as it stood
    size_t editedIndex_ = 0;
    bool keepingFocus_ = false;
    QPointer<QWidget> focusOnActivation_;  // instead of Call at the next activation
                                           // ---- end of manual entry ----

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The controls keep their form names; tests find them by those names (objectName).
    // ---- Entry area ----
    QGroupBox* GroupBox4 = nullptr;  // "Call's manual entry "
    QLabel* Label1 = nullptr;        // "Call"
    QLineEdit* Edit3 = nullptr;
    QLabel* Label2 = nullptr;  // "Country"
    QComboBox* ComboBox3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;  // "Date"
    QLabel* Label5 = nullptr;        // "Year:"
    QLineEdit* Edit4 = nullptr;
    QLabel* Label6 = nullptr;  // "Month:"
    QLineEdit* Edit5 = nullptr;
    QLabel* Label7 = nullptr;  // "Day:"
    QLineEdit* Edit6 = nullptr;
    QGroupBox* GroupBox3 = nullptr;  // "QSO details"
    QLabel* Label8 = nullptr;        // "Band"
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label9 = nullptr;  // "Mode"
    QComboBox* ComboBox2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;        // "QSO on the QSL Card"
    QRadioButton* RadioButton1 = nullptr;  // "single"
    QRadioButton* RadioButton2 = nullptr;  // "multiple"
    QPushButton* Button5 = nullptr;        // "Add"
    QPushButton* Button7 = nullptr;        // "Apply"
    QPushButton* Button8 = nullptr;        // "Cancel"
    QPushButton* Button6 = nullptr;        // "Exit"

    // ---- Lists ----
    QLabel* Label3 = nullptr;       // single-group count caption
    QListView* ListBox4 = nullptr;  // column header over ListBox2
    QListView* ListBox2 = nullptr;  // SingleGroup
    QLabel* Label4 = nullptr;       // multiple-group count caption
    QListView* ListBox3 = nullptr;  // MultipleGroup
    StatusPanel* StatusBar1 = nullptr;
    /// The import dialog, made hidden once and shown by the Import menu.
    TForm2* Form2 = nullptr;
    /// The viewer of text outputs the desktop could not open; made when first needed.
    QPointer<TextViewer> viewer_;

    // ---- Main menu ----
    QMenu* File1 = nullptr;
    QAction* Startanewjob1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Import1 = nullptr;
    QAction* ImportdatafromADIFfile1 = nullptr;
    QAction* ImportGrantedCredits1 = nullptr;
    QAction* ClearGrantedCredits1 = nullptr;
    QMenu* GenerateRecordSheets1 = nullptr;
    QAction* Checktherecordsheets1 = nullptr;
    QAction* GeneratedirectlytoPrinter1 = nullptr;
    QAction* Generate1 = nullptr;  // "to MS Word (all pages)"
    QAction* ToNotepadtextfile1 = nullptr;
    QAction* UseNotepadseparatedocforeachpage1 = nullptr;
    QAction* CopytoClipboard1 = nullptr;
    QAction* Awardprogress1 = nullptr;
    QAction* KeepOnlyNewCredits1 = nullptr;  // envelope_commands.h
    QAction* BringBackSetAside1 = nullptr;
    QAction* ExportSheetsAdif1 = nullptr;
    QAction* RecordApplication1 = nullptr;  // applications_commands.h
    QAction* ReconcileApplications1 = nullptr;
    QAction* RemoveApplication1 = nullptr;
    QAction* AnswerApplication1 = nullptr;
    QMenu* Colors1 = nullptr;
    QAction* Linecolor11 = nullptr;
    QAction* Linecolor21 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Helpfile1 = nullptr;
    QAction* About1 = nullptr;

    // ---- Pop-up menus ----
    QMenu* PopupMenu1 = nullptr;  // of ListBox2
    QAction* EditQSO1 = nullptr;
    QAction* DeleteQSO1 = nullptr;
    QAction* CopyCalltoClipboard1 = nullptr;
    QAction* MoveQSOtoMultipleQSOsGroup1 = nullptr;
    QMenu* PopupMenu2 = nullptr;  // of ListBox3
    QAction* EditQSO2 = nullptr;
    QAction* DeleteQSO2 = nullptr;
    QAction* CopyCalltoClipboard2 = nullptr;
    QAction* MoveQSOup1 = nullptr;
    QAction* MoveQSOdown1 = nullptr;
    QAction* MoveQSOtoSingleQSOsgroup1 = nullptr;

    /// Runs a command module's function with the window's services when the item is chosen.
    void WireCommand(QAction* item, void (*command)(const UiServices&));
    void BuildControls();
    /// Gives every control its form name as its object name.
    void NameControls();
    /// Gives every field and list the accessible name of its label or caption.
    void NameForScreenReaders();
    void BuildMenus();
    void ConnectHandlers();
    void RunStartup();
    void ShowStartupMessage(const quillmark::StartupMessage& message);
    void ConnectDocument();
    /// Sets the count caption of a group's list from the group's size.
    void SetGroupCaption(quillmark::GroupKind kind, const QString& caption);
    void DeleteSelected(quillmark::GroupKind kind);
    /// Moves the selected multiple-group line one row up (-1) or down (+1).
    void MoveSelectedBy(int step);
    void CopySelectedCall(quillmark::GroupKind kind);
    void AskLineColour(quillmark::ColourRef& colour);
    void ListBox3FocusLost();
    /// The Country field keeps its size; its drop-down shows the longest name whole.
    void FitCountryListWidth();
    void CentreOnScreen();
    QsoGroupModel* ModelOf(quillmark::GroupKind kind) const;

    quillmark::Job job_;  // its folder lock is held from start-up to the end of the run
    Desktop& desktop_;
    bool terminateRequested_ = false;
    bool helpOpening_ = false;        // from Help file's click until the guide opened or failed
    bool sheetsOnClipboard_ = false;  // the sheets were the last text put on the clipboard

    GroupDocument* document_ = nullptr;
    AwardFilesDocument* awardFiles_ = nullptr;
    QsoGroupModel* singleModel_ = nullptr;
    QsoGroupModel* multipleModel_ = nullptr;

    // Colour keys: the runs of equal band-and-mode (single) or call (multiple) keys, and the
    // group sizes they were last rebuilt for. Each map gives a key's first position, folded
    // to lower case, so a row finds its colour without walking the list.
    std::vector<std::string> band_mode_;
    std::vector<std::string> calls_;
    std::unordered_map<std::string, int> bandModeFirst_;
    std::unordered_map<std::string, int> callsFirst_;
    size_t singleKeyCount_ = 0;
    size_t multipleKeyCount_ = 0;
};
