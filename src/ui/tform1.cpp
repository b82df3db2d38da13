/*
 * Builds the main window at fixed pixel positions, loads the job from its folder and routes menu,
 * mouse and focus events to their handlers. job_ holds the groups, settings and country data the
 * rest works on. document_ reports changed rows by signals, which update the model of the group
 * concerned and its caption; start-up assigns the groups directly and resets both models itself.
 * Menu commands kept elsewhere reach the window through the UiServices that Services() makes. The
 * constructor's order matters: controls, menus, names, documents, handlers, and the start-up work
 * last.
 */
#include "tform1.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>

#include "applicant_callsign_command.h"
#include "applications_commands.h"
#include "award_files_document.h"
#include "award_progress_command.h"
#include "core/errors.h"
#include "core/version.h"
#include "core/vocabulary.h"
#include "country_field.h"
#include "desktop.h"
#include "envelope_commands.h"
#include "granted_credits_commands.h"
#include "group_document.h"
#include "list_keys.h"
#include "printer_command.h"
#include "sheet_check_command.h"
#include "startup/program_start.h"
#include "text_output_commands.h"
#include "tform1_widgets.h"
#include "ui_text.h"
#include "word_command.h"

using quillmark::GroupKind;

namespace {

// The size of the area below the menu bar. The constructor adds the menu bar's height to it, so
// the positions in BuildControls do not depend on the menu font.
constexpr int kClientWidth = 571;
constexpr int kClientHeight = 455;
constexpr const char* kCredit = "  -  Quillmark, free software for DXCC applicants";

// No layout manages these labels, so each is sized once to the text it starts with. A label whose
// text grows later needs a width of its own, as Label3 and Label4 get.
QLabel* MakeLabel(const QString& text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

TForm1::TForm1(std::filesystem::path programFolder, Desktop& desktop, quillmark::Clock clock,
               QWidget* parent)
    : QMainWindow(parent), job_(std::move(programFolder), std::move(clock)), desktop_(desktop) {
    setWindowTitle("Quillmark Record Sheet");
    // Fixed border: the system menu, minimise and close only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Each step uses what earlier ones made. NameControls reads the pointers of controls and menu
    // items, so both must exist by then. ConnectHandlers calls Services(), which dereferences
    // document_ and awardFiles_, so ConnectDocument comes before it. RunStartup fills the controls
    // and may show messages, so it comes last.
    BuildControls();
    BuildMenus();
    NameControls();
    NameForScreenReaders();
    ConnectDocument();
    ConnectHandlers();
    ConnectEntryHandlers();
    // The size is fixed, which suits the absolute positions: nothing in the client area would
    // follow a resize.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    CentreOnScreen();
    RunStartup();
}

void TForm1::CentreOnScreen() {
    // Placed by the window itself: without a window manager nobody else centres it.
    const QRect available = screen()->availableGeometry();
    // On an available area 1920 wide starting at 0, center() has x = 959; half of 571 is 285 in
    // whole numbers, so the window's left edge lands at 674.
    move(available.center() - QPoint(width() / 2, height() / 2));
}

TForm1::~TForm1() {
    // The controls are destroyed after the members, and their last focus changes must not
    // reach handlers that work on the groups: a pending reorder would be stored from a group
    // already gone.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // instance() is null when the thread has no event dispatcher, so it is tested here as it is
    // where ConnectHandlers connects to it.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::disconnect(dispatcher, nullptr, this, nullptr);
    }
}

// Positions are relative to each control's parent: the group box for controls inside one, else the
// client. The parents also delete the controls, so no member here is freed by hand. Qt's default
// Tab order follows the order of creation, so moving a block also moves its fields in that order.
void TForm1::BuildControls() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    GroupBox4 = new QGroupBox("Call's manual entry ", client);
    GroupBox4->setGeometry(8, 2, 250, 66);
    Label1 = MakeLabel("Call", GroupBox4, 8, 18);
    Edit3 = new QLineEdit(GroupBox4);
    Edit3->setGeometry(8, 36, 100, 22);
    // With its field on the client, so a screen reader finds it as the field's label.
    Label2 = MakeLabel("Country", client, 8 + 116, 2 + 18);
    // On the client, not in its group box, so it can grow over the Date group while focused.
    ComboBox3 = new QComboBox(client);
    // Must come before the completer is used: a combo box has one only while it is editable.
    // NoInsert keeps Enter from adding typed text to the country list.
    ComboBox3->setEditable(true);
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    ComboBox3->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // The place it would have at (116, 36) inside GroupBox4, converted to client coordinates: (8,
    // 2) + (116, 36) gives (124, 38). Label2 above does the same sum by hand, so moving GroupBox4
    // means changing the label's numbers too.
    ComboBox3->setGeometry(
        QRect(GroupBox4->geometry().topLeft() + QPoint(116, 36), QSize(126, 22)));
    WidenWhileFocused(*ComboBox3);

    GroupBox2 = new QGroupBox("Date", client);
    GroupBox2->setGeometry(264, 2, 152, 66);
    Label5 = MakeLabel("Year:", GroupBox2, 8, 18);
    Edit4 = new QLineEdit(GroupBox2);
    Edit4->setMaxLength(4);
    Edit4->setGeometry(8, 36, 44, 22);
    Label6 = MakeLabel("Month:", GroupBox2, 58, 18);
    Edit5 = new QLineEdit(GroupBox2);
    Edit5->setMaxLength(2);
    Edit5->setGeometry(58, 36, 36, 22);
    Label7 = MakeLabel("Day:", GroupBox2, 108, 18);
    Edit6 = new QLineEdit(GroupBox2);
    Edit6->setMaxLength(2);
    Edit6->setGeometry(108, 36, 36, 22);

    GroupBox1 = new QGroupBox("QSO on the QSL Card", client);
    GroupBox1->setGeometry(422, 2, 141, 66);
    RadioButton1 = new QRadioButton("single", GroupBox1);
    RadioButton1->setGeometry(10, 20, 100, 18);
    // Radio buttons with the same parent exclude each other, so with one checked here exactly one
    // stays checked, whichever the user clicks.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("multiple", GroupBox1);
    RadioButton2->setGeometry(10, 42, 100, 18);

    GroupBox3 = new QGroupBox("QSO details", client);
    GroupBox3->setGeometry(8, 70, 200, 62);
    Label8 = MakeLabel("Band", GroupBox3, 8, 16);
    ComboBox1 = new QComboBox(GroupBox3);
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    for (std::string_view band : quillmark::EntryBands()) {
        ComboBox1->addItem(QString::fromLatin1(band.data(), static_cast<qsizetype>(band.size())));
    }
    ComboBox1->setGeometry(8, 34, 84, 22);
    Label9 = MakeLabel("Mode", GroupBox3, 104, 16);
    ComboBox2 = new QComboBox(GroupBox3);
    for (std::string_view mode : quillmark::EntryModes()) {
        ComboBox2->addItem(QString::fromLatin1(mode.data(), static_cast<qsizetype>(mode.size())));
    }
    ComboBox2->setGeometry(104, 34, 88, 22);

    // Apply stands where Add stands; only one of the two sets shows at a time.
    Button5 = new QPushButton("Add", client);
    Button5->setGeometry(222, 100, 75, 25);
    Button7 = new QPushButton("Apply", client);
    Button7->setGeometry(222, 100, 75, 25);
    Button7->hide();
    Button8 = new QPushButton("Cancel", client);
    Button8->setGeometry(304, 100, 75, 25);
    Button8->hide();
    Button6 = new QPushButton("Exit", client);
    Button6->setGeometry(488, 100, 75, 25);

    Label3 = MakeLabel("Single QSO on the QSL [0 QSOs]", client, 17, 136);
    // Wide enough for captions with larger counts; the width MakeLabel gave fits only the text
    // with 0 QSOs.
    Label3->setFixedWidth(300);
    // The column titles are a list of one row, not a label, so they are drawn by a delegate like
    // the QSO rows. It takes neither focus nor selection and never scrolls vertically.
    ListBox4 = new GroupListBox(Qt::white, client);
    auto* header = new QStringListModel({QString::fromLatin1(quillmark::kQsoColumnHeader.data(),
                                                             quillmark::kQsoColumnHeader.size())},
                                        ListBox4);
    ListBox4->setModel(header);
    ListBox4->setItemDelegate(new HeaderRowDelegate(ListBox4));
    ListBox4->setFocusPolicy(Qt::NoFocus);
    ListBox4->setSelectionMode(QAbstractItemView::NoSelection);
    ListBox4->setFrameShape(QFrame::NoFrame);
    ListBox4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox4->setStyleSheet("QListView { background: rgb(192,192,192); }");
    // Same left edge and width as ListBox2, and directly on top of it: 152 + 17 = 169, where
    // ListBox2 begins. Move or resize the two together.
    ListBox4->setGeometry(17, 152, 537, 17);

    // The models are made once and stay. When RunStartup assigns new contents to job_.groups it
    // calls Reset() on them and does not make new ones.
    singleModel_ = new QsoGroupModel(job_.groups.single, this);
    multipleModel_ = new QsoGroupModel(job_.groups.multiple, this);
    const QColor buttonFace = palette().color(QPalette::Button);

    ListBox2 = new GroupListBox(buttonFace, client);
    ListBox2->setModel(singleModel_);
    // The delegate gets a function to ask for a row's colour, bound to this list's group, so it
    // needs no knowledge of the window or of the other group.
    ListBox2->setItemDelegate(new GroupRowDelegate(
        [this](int row) { return RowColour(GroupKind::Single, row); }, ListBox2));
    // Only this list gets a white Base; ListBox3 keeps the palette it was made with.
    QPalette whiteBase = ListBox2->palette();
    whiteBase.setColor(QPalette::Base, Qt::white);
    ListBox2->setPalette(whiteBase);
    ListBox2->setGeometry(17, 169, 537, 169);

    Label4 = MakeLabel("Multiple QSOs on the QSL", client, 17, 342);
    Label4->setFixedWidth(300);
    ListBox3 = new GroupListBox(buttonFace, client);
    ListBox3->setModel(multipleModel_);
    ListBox3->setItemDelegate(new GroupRowDelegate(
        [this](int row) { return RowColour(GroupKind::Multiple, row); }, ListBox3));
    ListBox3->setGeometry(17, 358, 537, 73);

    StatusBar1 = new StatusPanel(client);
    // The bottom 20 pixels of the client area, from 455 - 20 = 435. ListBox3 ends at 358 + 73 =
    // 431, so growing it by more than 4 would run it under the status bar.
    StatusBar1->setGeometry(0, kClientHeight - 20, kClientWidth, 20);
}

void TForm1::NameForScreenReaders() {
    // Each field by its own label, not by its group box or its value.
    auto base = [](GroupKind kind) {
        // "Single QSO on the QSL [0 QSOs]" is cut at " [" to "Single QSO on the QSL", so the
        // list's name holds no count that would go stale. A caption without a bracket stays whole,
        // because left(-1) returns the full string.
        const QString caption = QString::fromStdString(quillmark::GroupCaption(kind, 0));
        return caption.left(caption.indexOf(" [")).trimmed();
    };
    const std::initializer_list<std::pair<QWidget*, QString>> names = {
        {Edit3, "Call"},
        {ComboBox3, "Country"},
        {Edit4, "Year"},
        {Edit5, "Month"},
        {Edit6, "Day"},
        {ComboBox1, "Band"},
        {ComboBox2, "Mode"},
        {ListBox4, "Column titles"},
        {ListBox2, base(GroupKind::Single)},
        {ListBox3, base(GroupKind::Multiple)},
    };
    for (const auto& [control, name] : names) {
        control->setAccessibleName(name);
    }
    // A combo box is announced by its value and its label relation, which comes from the
    // label whose buddy it is.
    const std::initializer_list<std::pair<QLabel*, QWidget*>> labels = {
        {Label1, Edit3}, {Label2, ComboBox3}, {Label5, Edit4},    {Label6, Edit5},
        {Label7, Edit6}, {Label8, ComboBox1}, {Label9, ComboBox2}};
    for (const auto& [label, field] : labels) {
        label->setBuddy(field);
    }
}

// Gives each object the name of its member, by which findChild and style sheets can reach it. The
// list copies the pointers as they are now, so a new control or menu item needs an entry here and
// must be created in BuildControls or BuildMenus, which run earlier.
void TForm1::NameControls() {
    const std::initializer_list<std::pair<QObject*, const char*>> controls = {
        {GroupBox4, "GroupBox4"},
        {Label1, "Label1"},
        {Edit3, "Edit3"},
        {Label2, "Label2"},
        {ComboBox3, "ComboBox3"},
        {GroupBox2, "GroupBox2"},
        {Label5, "Label5"},
        {Edit4, "Edit4"},
        {Label6, "Label6"},
        {Edit5, "Edit5"},
        {Label7, "Label7"},
        {Edit6, "Edit6"},
        {GroupBox3, "GroupBox3"},
        {Label8, "Label8"},
        {ComboBox1, "ComboBox1"},
        {Label9, "Label9"},
        {ComboBox2, "ComboBox2"},
        {GroupBox1, "GroupBox1"},
        {RadioButton1, "RadioButton1"},
        {RadioButton2, "RadioButton2"},
        {Button5, "Button5"},
        {Button7, "Button7"},
        {Button8, "Button8"},
        {Button6, "Button6"},
        {Label3, "Label3"},
        {ListBox4, "ListBox4"},
        {ListBox2, "ListBox2"},
        {Label4, "Label4"},
        {ListBox3, "ListBox3"},
        {StatusBar1, "StatusBar1"},
        {File1, "File1"},
        {Startanewjob1, "Startanewjob1"},
        {Exit1, "Exit1"},
        {Import1, "Import1"},
        {ImportdatafromADIFfile1, "ImportdatafromADIFfile1"},
        {GenerateRecordSheets1, "GenerateRecordSheets1"},
        {Checktherecordsheets1, "Checktherecordsheets1"},
        {GeneratedirectlytoPrinter1, "GeneratedirectlytoPrinter1"},
        {Generate1, "Generate1"},
        {ToNotepadtextfile1, "ToNotepadtextfile1"},
        {UseNotepadseparatedocforeachpage1, "UseNotepadseparatedocforeachpage1"},
        {CopytoClipboard1, "CopytoClipboard1"},
        {ExportSheetsAdif1, "ExportSheetsAdif1"},
        {Awardprogress1, "Awardprogress1"},
        {KeepOnlyNewCredits1, "KeepOnlyNewCredits1"},
        {BringBackSetAside1, "BringBackSetAside1"},
        {RecordApplication1, "RecordApplication1"},
        {ReconcileApplications1, "ReconcileApplications1"},
        {RemoveApplication1, "RemoveApplication1"},
        {AnswerApplication1, "AnswerApplication1"},
        {ImportGrantedCredits1, "ImportGrantedCredits1"},
        {ClearGrantedCredits1, "ClearGrantedCredits1"},
        {Colors1, "Colors1"},
        {Linecolor11, "Linecolor11"},
        {Linecolor21, "Linecolor21"},
        {Help1, "Help1"},
        {Helpfile1, "Helpfile1"},
        {About1, "About1"},
        {PopupMenu1, "PopupMenu1"},
        {EditQSO1, "EditQSO1"},
        {DeleteQSO1, "DeleteQSO1"},
        {CopyCalltoClipboard1, "CopyCalltoClipboard1"},
        {MoveQSOtoMultipleQSOsGroup1, "MoveQSOtoMultipleQSOsGroup1"},
        {PopupMenu2, "PopupMenu2"},
        {EditQSO2, "EditQSO2"},
        {DeleteQSO2, "DeleteQSO2"},
        {CopyCalltoClipboard2, "CopyCalltoClipboard2"},
        {MoveQSOup1, "MoveQSOup1"},
        {MoveQSOdown1, "MoveQSOdown1"},
        {MoveQSOtoSingleQSOsgroup1, "MoveQSOtoSingleQSOsgroup1"}};
    for (const auto& [control, name] : controls) {
        control->setObjectName(name);
    }
}

// Only creates the items; what they do is connected later. The letter after each & is unique
// within its menu as built here. Keep it so when adding an item: with a shared letter the key only
// steps between the items and no longer triggers one.
void TForm1::BuildMenus() {
    File1 = menuBar()->addMenu("&File");
    Startanewjob1 = File1->addAction("Start a &new job");
    File1->addSeparator();
    Exit1 = File1->addAction("E&xit");

    Import1 = menuBar()->addMenu("&Import");
    ImportdatafromADIFfile1 = Import1->addAction("&Import data from ADIF file");
    Import1->addSeparator();
    ImportGrantedCredits1 = Import1->addAction("Import &granted credits");
    ClearGrantedCredits1 = Import1->addAction("C&lear granted credits");

    GenerateRecordSheets1 = menuBar()->addMenu("&Generate Record Sheets");
    Checktherecordsheets1 = GenerateRecordSheets1->addAction("Chec&k the record sheets");
    Awardprogress1 = GenerateRecordSheets1->addAction("&Award progress");
    GenerateRecordSheets1->addSeparator();
    GeneratedirectlytoPrinter1 = GenerateRecordSheets1->addAction("directly to &Printer");
    Generate1 = GenerateRecordSheets1->addAction("to MS &Word (all pages)");
    ToNotepadtextfile1 = GenerateRecordSheets1->addAction("to &Notepad (all pages)");
    UseNotepadseparatedocforeachpage1 = GenerateRecordSheets1->addAction("to Notepad (&one/page)");
    CopytoClipboard1 = GenerateRecordSheets1->addAction("to &Clipboard");
    ExportSheetsAdif1 = GenerateRecordSheets1->addAction("as A&DIF file (sheet order)...");
    GenerateRecordSheets1->addSeparator();
    KeepOnlyNewCredits1 = GenerateRecordSheets1->addAction("Keep only &QSOs with new credits...");
    BringBackSetAside1 = GenerateRecordSheets1->addAction("&Bring back the QSOs set aside");
    GenerateRecordSheets1->addSeparator();
    RecordApplication1 = GenerateRecordSheets1->addAction("&Record this application as sent...");
    ReconcileApplications1 =
        GenerateRecordSheets1->addAction("Applications and &granted credits...");
    RemoveApplication1 = GenerateRecordSheets1->addAction("R&emove a recorded application...");
    AnswerApplication1 = GenerateRecordSheets1->addAction("&Mark an application as answered...");

    Colors1 = menuBar()->addMenu("&Colors");
    Linecolor11 = Colors1->addAction("Line color #&1");
    Linecolor21 = Colors1->addAction("Line color #&2");

    Help1 = menuBar()->addMenu("&Help");
    Helpfile1 = Help1->addAction("&Help file");
    About1 = Help1->addAction("&About ...");

    // The lists' pop-up menus hang on no menu bar; ConnectHandlers opens PopupMenu1 for ListBox2
    // and PopupMenu2 for ListBox3. Only the multiple group has an order the user changes, hence
    // Move up and Move down only there.
    PopupMenu1 = new QMenu(this);
    EditQSO1 = PopupMenu1->addAction("&Edit QSO");
    DeleteQSO1 = PopupMenu1->addAction("&Delete QSO");
    PopupMenu1->addSeparator();
    CopyCalltoClipboard1 = PopupMenu1->addAction("&Copy Call to Clipboard");
    PopupMenu1->addSeparator();
    MoveQSOtoMultipleQSOsGroup1 = PopupMenu1->addAction("Move QSO to &Multiple QSOs Group");

    PopupMenu2 = new QMenu(this);
    EditQSO2 = PopupMenu2->addAction("&Edit QSO");
    DeleteQSO2 = PopupMenu2->addAction("&Delete QSO");
    PopupMenu2->addSeparator();
    CopyCalltoClipboard2 = PopupMenu2->addAction("&Copy Call to Clipboard");
    PopupMenu2->addSeparator();
    MoveQSOup1 = PopupMenu2->addAction("Move QSO &up");
    MoveQSOdown1 = PopupMenu2->addAction("Move QSO d&own");
    PopupMenu2->addSeparator();
    MoveQSOtoSingleQSOsgroup1 = PopupMenu2->addAction("Move QSO to &Single QSOs group");
}

// Bundles what a command needs, so that commands do not have to know TForm1. It holds references
// to members and functions that capture this window, so a copy must not be used after the window
// is gone. document_ and awardFiles_ must exist already. The designated initialisers have to
// follow the order in which UiServices declares its fields.
UiServices TForm1::Services() {
    return UiServices{
        .job = job_,
        .desktop = desktop_,
        .document = *document_,
        .awardFiles = *awardFiles_,
        .parent = this,
        .setStatusText = [this](const QString& text) { SetStatusText(text); },
        .processPendingEvents = [] { QCoreApplication::processEvents(); },
        .showInViewer = [this](const QString& path) { ShowInViewer(path); },
        .selectQso = [this](GroupKind kind, int row) { SelectRow(kind, row); },
    };
}

// Services() is called at each trigger, not when connecting. Naming this window as the receiver
// ends the connection when the window is destroyed.
void TForm1::WireCommand(QAction* item, void (*command)(const UiServices&)) {
    connect(item, &QAction::triggered, this, [this, command] { command(Services()); });
}

void TForm1::ConnectHandlers() {
    // Services() is called right here rather than at a click, which is one reason ConnectDocument
    // must have run before.
    AddApplicantCallsignItem(*File1, Services());
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Button6Click);
    connect(Startanewjob1, &QAction::triggered, this, &TForm1::Startanewjob1Click);
    connect(ImportdatafromADIFfile1, &QAction::triggered, this,
            &TForm1::ImportdatafromADIFfile1Click);
    WireCommand(Checktherecordsheets1, OpenSheetCheck);
    WireCommand(GeneratedirectlytoPrinter1, PrintSheetsCommand);
    WireCommand(Generate1, ToMsWord);
    WireCommand(ToNotepadtextfile1, ToNotepadAllPages);
    WireCommand(UseNotepadseparatedocforeachpage1, ToNotepadOnePerPage);
    WireCommand(CopytoClipboard1, ToClipboard);
    // Kept on the clipboard at exit: the user may paste the sheets after closing the window.
    for (QAction* item : {ToNotepadtextfile1, CopytoClipboard1}) {
        // A second connection on the same item. Qt calls slots in the order they were connected,
        // so the flag is set after the command has returned. closeEvent reads it.
        connect(item, &QAction::triggered, this, [this] { sheetsOnClipboard_ = true; });
    }
    WireCommand(Awardprogress1, OpenAwardProgress);
    WireCommand(ImportGrantedCredits1, ImportGrantedCreditsCommand);
    WireCommand(ClearGrantedCredits1, ClearGrantedCreditsCommand);
    WireCommand(RecordApplication1, RecordApplicationCommand);
    WireCommand(ReconcileApplications1, ReconcileApplicationsCommand);
    WireCommand(RemoveApplication1, RemoveApplicationCommand);
    WireCommand(AnswerApplication1, AnswerApplicationCommand);
    WireCommand(KeepOnlyNewCredits1, KeepOnlyNewCreditsCommand);
    WireCommand(BringBackSetAside1, BringBackSetAsideCommand);
    WireCommand(ExportSheetsAdif1, ExportSheetsAdifCommand);
    connect(Linecolor11, &QAction::triggered, this, &TForm1::Linecolor11Click);
    connect(Linecolor21, &QAction::triggered, this, &TForm1::Linecolor21Click);
    connect(Helpfile1, &QAction::triggered, this, &TForm1::Helpfile1Click);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);

    connect(DeleteQSO1, &QAction::triggered, this, &TForm1::DeleteQSO1Click);
    connect(CopyCalltoClipboard1, &QAction::triggered, this, &TForm1::CopyCalltoClipboard1Click);
    connect(MoveQSOtoMultipleQSOsGroup1, &QAction::triggered, this,
            &TForm1::MoveQSOtoMultipleQSOsGroup1Click);
    connect(DeleteQSO2, &QAction::triggered, this, &TForm1::DeleteQSO2Click);
    connect(CopyCalltoClipboard2, &QAction::triggered, this, &TForm1::CopyCalltoClipboard2Click);
    connect(MoveQSOup1, &QAction::triggered, this, &TForm1::MoveQSOup1Click);
    connect(MoveQSOdown1, &QAction::triggered, this, &TForm1::MoveQSOdown1Click);
    connect(MoveQSOtoSingleQSOsgroup1, &QAction::triggered, this,
            &TForm1::MoveQSOtoSingleQSOsgroup1Click);

    ConnectListKeys(*ListBox2, *ListBox3, *MoveQSOup1, *MoveQSOdown1);
    for (QListView* list : {ListBox2, ListBox3}) {
        // Mouse presses on an item view arrive at its viewport, not at the list itself, so the
        // filter goes there; eventFilter compares against the same viewports.
        list->viewport()->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        QMenu* menu = list == ListBox2 ? PopupMenu1 : PopupMenu2;
        connect(list, &QWidget::customContextMenuRequested, this, [list, menu](const QPoint& pos) {
            // For a scroll area such as a list view Qt reports the position in viewport
            // coordinates, so the viewport does the mapping; the list's own mapping would be off
            // by its frame.
            menu->exec(list->viewport()->mapToGlobal(pos));
        });
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Every move away counts, to a control, a dialog or a message box alike (the window
        // may give the focus to Call afterwards); only the lists' pop-up menus, where Move up
        // and Move down are chosen, keep the new order pending.
        if (old == ListBox3 && now != ListBox3 && QApplication::activePopupWidget() == nullptr) {
            ListBox3FocusLost();
        }
    });
    // The colour keys are rebuilt when the event loop has nothing left to do.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        // The signal comes each time the event loop is about to wait, so the slot must cost little
        // when nothing has changed.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TForm1::RebuildColourKeys);
    }
}

// Empties the controls, opens the program folder and moves what it read into job_ and the window.
// Messages are shown before the test for an early stop, so the user learns the reason even when
// nothing else is loaded. After such a stop the window still exists, with no countries, settings
// or groups taken over from the folder.
void TForm1::RunStartup() {
    singleKeyCount_ = 0;
    multipleKeyCount_ = 0;
    job_.groups.single.Clear();
    singleModel_->Reset();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);

    // The UTC date, as the check reads today: a QSO entered with it is never in the future.
    const QString today = QString::fromStdString(quillmark::DateText(Today()));
    // The offsets take apart a text of the form YYYY-MM-DD: characters 0 to 3 are the year, 5 and
    // 6 the month, 8 and 9 the day; the separators at 4 and 7 are skipped.
    Edit4->setText(today.mid(0, 4));
    Edit5->setText(today.mid(5, 2));
    Edit6->setText(today.mid(8, 2));

    quillmark::ProgramStart start =
        quillmark::OpenProgramFolder(job_.folder, quillmark::kWindowStartup);
    for (const quillmark::StartupMessage& message : start.messages) {
        ShowStartupMessage(message);
    }
    terminateRequested_ = start.mustEnd;
    // Moved into job_ before the early return, so it lives as long as the window. Left in `start`
    // it would be destroyed at the end of this function.
    job_.lock = std::move(start.lock);
    // A busy folder or a missing data file stops start-up there: nothing after it runs.
    using Step = quillmark::ProgramStart::Step;
    if (start.stoppedAt == Step::Lock || start.stoppedAt == Step::Entities) {
        return;
    }
    job_.entities = std::move(start.entities);
    job_.countries = std::move(start.countries);
    ComboBox3->clear();
    for (const std::string& country : job_.countries) {
        ComboBox3->addItem(QString::fromLatin1(country));
    }
    ComboBox3->setCurrentIndex(0);
    // Only after the list is filled, since the width is measured from its entries.
    FitCountryListWidth();

    job_.settings = std::move(start.settings);
    DrawColumnLines();

    SetStatusText("Version " + QString::fromStdString(quillmark::VersionText()) + kCredit);

    job_.groups = std::move(start.groups);
    // The groups were replaced as a whole, without document_ and its signals, so the models and,
    // below, the captions are brought up to date by hand.
    singleModel_->Reset();
    multipleModel_->Reset();

    for (GroupKind kind : {GroupKind::Single, GroupKind::Multiple}) {
        SetGroupCaption(kind, QString::fromStdString(
                                  quillmark::GroupCaption(kind, job_.groups.Of(kind).size())));
    }
    DrawColumnLines();
}

void TForm1::FitCountryListWidth() {
    QAbstractItemView* view = ComboBox3->view();
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The drop-down list becomes as wide as its widest country, plus room for a scroll bar and the
    // frame on both sides: a text 180 wide, a bar of 16 and a frame of 1 give 180 + 16 + 2 = 198.
    // Without it the list would be about as narrow as the field, 126 pixels, and cut long names.
    view->setMinimumWidth(view->sizeHintForColumn(0) + scrollBar + 2 * view->frameWidth());
}

// The kind chooses the box's title and icon. A warning is titled "Information" but carries the
// warning icon; an error goes through ShowError and so looks like the errors shown later.
void TForm1::ShowStartupMessage(const quillmark::StartupMessage& message) {
    const QString text = FromSystemText(message.text);
    switch (message.kind) {
        case quillmark::StartupMessageKind::OpenError:
            desktop_.ShowMessage(this, "Open Error", text, MessageIcon::None);
            break;
        case quillmark::StartupMessageKind::Error:
            ShowError(text);
            break;
        case quillmark::StartupMessageKind::Warning:
            desktop_.ShowMessage(this, "Information", text, MessageIcon::Warning);
            break;
    }
}

void TForm1::Button6Click() {
    // Exit in the menu and the Exit button both come here, and close() leads to closeEvent, so
    // they ask and save just as the close box does.
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The tests run from left to right and stop at the first that fails, so the question appears
    // only if sheets were sent to the clipboard and would be lost. An end demanded by start-up is
    // never held up by it.
    if (!terminateRequested_ && sheetsOnClipboard_ && desktop_.ClipboardLostAtExit() &&
        !desktop_.AskYesNo(this, "Confirmation",
                           "The record sheets on the clipboard are lost when Quillmark closes: "
                           "no clipboard manager runs to keep them.\n"
                           "Paste them first, or answer Yes to close anyway.\n\n"
                           "Close Quillmark now?",
                           MessageIcon::Warning)) {
        // Nothing has been stored yet at this point, so the user simply goes on working.
        event->ignore();
        return;
    }
    // When start-up demanded the end, it may have stopped before job_.settings was read; writing
    // them then could put default values over the user's own.
    if (!terminateRequested_) {
        // The close box takes no focus from the multiple list: its new order is stored here.
        document_->StoreReordering();
        try {
            quillmark::WriteSettings(job_.folder, job_.settings);
        } catch (const std::exception& error) {
            // A failed write is reported but does not keep the window open: the event is accepted
            // below either way.
            desktop_.ShowMessage(
                this, "Error", "The settings could not be saved:\n" + FromSystemText(error.what()),
                MessageIcon::Error);
        }
    }
    event->accept();
}

// On activation the focus goes to the field named in focusOnActivation_, or to Edit3 if none is
// set.
void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event comes both when the window becomes active and when it stops being so;
    // isActiveWindow() lets only the first through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        DrawColumnLines();
        QWidget* field = focusOnActivation_ != nullptr ? focusOnActivation_.data() : Edit3;
        // The request counts for one activation. It is cleared before setFocus, so one made by a
        // handler during the focus change is kept for the next time.
        focusOnActivation_ = nullptr;
        field->setFocus(Qt::ActiveWindowFocusReason);
        DrawColumnLines();
        // Repaints at once, but any other pending event is handled here too, so handlers can run
        // before this function returns.
        QCoreApplication::processEvents();
    }
}

// Keeps the selection in one list at a time: a press in either list clears the other before the
// pressed list handles the event itself. For the right button it also selects the row under the
// pointer, so that the row is set before the pop-up menu opens.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == ListBox2->viewport() || watched == ListBox3->viewport())) {
        QListView* list = watched == ListBox2->viewport() ? ListBox2 : ListBox3;
        QListView* other = list == ListBox2 ? ListBox3 : ListBox2;
        other->clearSelection();
        // clearSelection() leaves the current index in place, so that is cleared separately;
        // otherwise the keyboard would go on from the old row.
        other->selectionModel()->clearCurrentIndex();
        other->viewport()->update();
        list->viewport()->update();
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The pop-up commands act on the row under the pointer.
            const QModelIndex index = list->indexAt(mouse->position().toPoint());
            // A press below the last row yields an invalid index, and then neither focus nor row
            // is set here.
            if (index.isValid()) {
                list->setFocus(Qt::MouseFocusReason);
                list->setCurrentIndex(index);
            }
        }
    }
    // The press is not swallowed: the base class's answer lets the list go on to handle it as
    // usual.
    return QMainWindow::eventFilter(watched, event);
}

// With ModelOf and SetGroupCaption, the place where a group is matched to its widgets. Each treats
// whatever is not Single as Multiple, so a third kind would need a change in all three.
QListView* TForm1::ListOf(GroupKind kind) const {
    return kind == GroupKind::Single ? ListBox2 : ListBox3;
}

QsoGroupModel* TForm1::ModelOf(GroupKind kind) const {
    return kind == GroupKind::Single ? singleModel_ : multipleModel_;
}

// Returns -1 when no row is selected. It reads the selection, not the current index, because a
// list can have a current row that is not selected.
int TForm1::SelectedRow(GroupKind kind) const {
    const QModelIndexList rows = ListOf(kind)->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// A row out of range, -1 included, clears the list; SelectFirstEqual relies on that. The range is
// checked against the model, so after an insertion the model must have been told before the new
// row can be selected.
void TForm1::SelectRow(GroupKind kind, int row) {
    QListView* list = ListOf(kind);
    if (row < 0 || row >= list->model()->rowCount()) {
        list->clearSelection();
        list->selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex index = list->model()->index(row, 0);
    // Sets the current row and the selection in one step, so the keyboard continues from the row
    // that is shown as selected.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(index);
}

// Finds a line by its text, ignoring case, selects it and returns its row. Of several equal lines
// the first is taken. If none matches, the selection is cleared and -1 returned.
int TForm1::SelectFirstEqual(GroupKind kind, const quillmark::QsoLine& line) {
    const QString wanted = QString::fromLatin1(line);
    const quillmark::QsoGroup& group = job_.groups.Of(kind);
    for (size_t i = 0; i < group.size(); ++i) {
        // Latin-1 gives one character per byte, so lines of different length cannot match; testing
        // the size first spares them the conversion.
        if (group[i].size() == line.size() &&
            QString::fromLatin1(group[i]).compare(wanted, Qt::CaseInsensitive) == 0) {
            SelectRow(kind, static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    SelectRow(kind, -1);
    return -1;
}

// Creates the two documents and ties document_ to the window. Single-row changes reach the models
// as such, which lets a view keep its selection and scroll position where a full reset would lose
// them. A new signal that alters a group must also be passed to its model, or the list goes on
// showing the old rows.
void TForm1::ConnectDocument() {
    document_ = new GroupDocument(job_.folder, job_.groups, this);
    awardFiles_ = new AwardFilesDocument(job_.folder, this);
    connect(document_, &GroupDocument::rowInserted, this,
            [this](GroupKind kind, int row) { ModelOf(kind)->RowInserted(row); });
    connect(document_, &GroupDocument::rowRemoved, this,
            [this](GroupKind kind, int row) { ModelOf(kind)->RowRemoved(row); });
    connect(document_, &GroupDocument::rowsSwapped, this,
            [this](GroupKind kind, int upper) { ModelOf(kind)->RowsSwapped(upper); });
    connect(document_, &GroupDocument::groupReset, this,
            [this](GroupKind kind) { ModelOf(kind)->Reset(); });
    connect(document_, &GroupDocument::captionChanged, this, &TForm1::SetGroupCaption);
    connect(document_, &GroupDocument::failed, this, &TForm1::ShowError);
}

void TForm1::SetGroupCaption(GroupKind kind, const QString& caption) {
    (kind == GroupKind::Single ? Label3 : Label4)->setText(caption);
}

void TForm1::SetStatusText(const QString& text) {
    StatusBar1->SetText(text);
}

QString TForm1::StatusText() const {
    return StatusBar1->Text();
}

// Also receives document_'s failed signal, so an error in storing a group looks the same as one
// from start-up.
void TForm1::ShowError(const QString& text) {
    desktop_.ShowMessage(this, "Error", text, MessageIcon::Error);
}
