/*
 * Sets up what the window tests share: one offscreen application, a main window over a temporary
 * program folder, and helpers that build or split the text of group files. The constructor fills
 * the folder, a test may then alter it, and Open() starts the window on what it finds there.
 * QsoLineOf() and FileText() build expected text, while FileLines() takes a file apart again.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QVBoxLayout>
#include <filesystem>

void EnsureApplication() {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // Qt picks its platform when the application is constructed, so the variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, so they must be static.
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    // Lives for the whole test program; widgets of every test need it.
    new QApplication(argc, argv);
}

QPushButton* ShowWithFieldAfter(QWidget& window, QWidget& part) {
    auto* layout = new QVBoxLayout(&window);
    // Parented before the button is made, so Tab leads from the part to the button: Qt's default
    // order follows insertion.
    part.setParent(&window);
    layout->addWidget(&part);
    auto* after = new QPushButton("After", &window);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return after;
}

::testing::AssertionResult ColumnsLineUp(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QChar(' '));
    for (char c = '!'; c <= '~'; ++c) {
        const qreal advance = metrics.horizontalAdvance(QChar(c));
        // Compared exactly, since small differences add up: 0.1 pixel over 80 characters shifts a
        // column by 8.
        if (advance != width) {
            return ::testing::AssertionFailure()
                   << font.family().toStdString() << ": '" << c << "' advances " << advance
                   << ", a blank " << width;
        }
    }
    return ::testing::AssertionSuccess();
}

WindowTest::WindowTest() {
    EnsureApplication();
    const auto built = quillmark::test::BuiltProgramFolder();
    for (const char* name : {"cty.dat", "dxcc_adif.tnv", "DXCC_record_sheet.doc"}) {
        std::filesystem::copy_file(built / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

WindowTest::~WindowTest() {
    form.reset();
}

TForm1& WindowTest::Open() {
    // On a second call the new window is built before the old one is destroyed; call Close() first
    // to reopen over the same files.
    form = std::make_unique<TForm1>(folder.path(), desktop, clock);
    return *form;
}

TForm1& WindowTest::OpenActive() {
    TForm1& win = Open();
    win.show();
    win.activateWindow();
    QApplication::setActiveWindow(&win);
    ProcessEvents();
    return win;
}

void WindowTest::Close() {
    if (form) {
        form->close();
        form.reset();
    }
}

void WindowTest::RemoveDataFile(std::string_view name) {
    std::filesystem::remove(folder / name);
}

std::vector<std::string> WindowTest::FileLines(std::string_view name) const {
    std::vector<std::string> lines;
    const std::string text = folder.Read(name);
    size_t start = 0;
    // Text that ends in CR LF gives no extra empty line: "a\r\n" gives "a" alone, and "a\r\nb"
    // gives both.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void WindowTest::ProcessEvents() {
    // Handling events can post further ones, so a few passes are made.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

std::string QsoLineOf(std::string_view band, std::string_view mode, std::string_view call,
                      std::string_view entity, std::string_view date) {
    // Cuts or pads to the exact width: "CW" at 5 becomes "CW" and three blanks.
    auto fit = [](std::string_view text, size_t width) {
        std::string field(text.substr(0, width));
        field.resize(width, ' ');
        return field;
    };
    std::string bandField = "    " + std::string(band);
    // Right-aligns the band in four columns: "20M" becomes " 20M" and "160M" fills them. The date
    // is not fitted, so it must have eight characters.
    return bandField.substr(bandField.size() - 4) + " " + fit(mode, 5) + " " + std::string(date) +
           " " + fit(call, 15) + " " + fit(entity, 24) + std::string(38, ' ');
}

std::string FileText(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}
