#pragma once

#include <gtest/gtest.h>

#include <QFont>
#include <QPushButton>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

#include "scripted_desktop.h"
#include "support/temp_folder.h"
#include "tform1.h"

/// Makes the one QApplication of the test program (offscreen platform) on first use.
void EnsureApplication();

/// Puts a part of a window into `window` with a button after it and shows the window active,
/// so a test sees where Tab takes the focus from the part; gives the button. Take the part out
/// (setParent(nullptr)) before the window goes if it outlives it.
QPushButton* ShowWithFieldAfter(QWidget& window, QWidget& part);

/// Whether a sheet's columns line up in the font: every printable ASCII character (all a
/// sheet holds) has the same advance. Fontconfig flags some monospace faces (Noto Sans Mono)
/// as proportional, so the font's own fixed-pitch flag cannot tell.
::testing::AssertionResult ColumnsLineUp(const QFont& font);

/// A program folder with the shipped data files (cty.dat, dxcc_adif.tnv and the Word
/// template, copied from the built program folder), a scripted desktop, and a main window
/// opened over them on request.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    /// Creates the main window; start-up runs now. Prepare the folder before.
    TForm1& Open();
    /// Opens the window shown and active, so focus changes reach the fields as they do for
    /// the user.
    TForm1& OpenActive();
    /// Closes the window as the Exit button does and destroys it.
    void Close();
    /// Removes a shipped data file from the folder before Open().
    void RemoveDataFile(std::string_view name);

    /// The lines of a group file, split at CR LF.
    std::vector<std::string> FileLines(std::string_view name) const;
    /// Lets the window handle what is pending (focus changes, paints).
    static void ProcessEvents();

    quillmark::test::TempFolder folder;
    ScriptedDesktop desktop;
    /// The window's clock; set it before Open() to fix today's date.
    quillmark::Clock clock = quillmark::SystemClock();
    std::unique_ptr<TForm1> form;
};

/// A QSO line in the import writer's form: "160M PHONE 08-01-02 Q1AB ...".
std::string QsoLineOf(std::string_view band, std::string_view mode, std::string_view call,
                      std::string_view entity = "Somewhere", std::string_view date = "08-01-02");

/// Lines joined with CR LF, each line ended, as the group files hold them.
std::string FileText(std::initializer_list<std::string> lines);
