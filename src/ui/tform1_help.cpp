#include <filesystem>

#include "desktop.h"
#include "storage/file_names.h"
#include "tform1.h"
#include "ui_text.h"

void TForm1::Helpfile1Click() {
    // One attempt at a time: a second click while the desktop is still starting a viewer
    // would start another and, where none can show the guide, stack a second message.
    if (helpOpening_) {
        return;
    }
    helpOpening_ = true;
    // Named without a folder: the desktop looks for it in the current working folder.
    desktop_.OpenWithDesktop(this, quillmark::kHelpFile, [this](bool opened) {
        if (opened) {
            helpOpening_ = false;
        } else {
            OpenHelpPages();
        }
    });
}

void TForm1::OpenHelpPages() {
    const std::filesystem::path pages = job_.folder / quillmark::kHelpPagesFolder;
    const auto showMissing = [this, pages] {
        desktop_.ShowMessage(this, "Error",
                             "The user guide could not be opened.\n"
                             "Install a CHM viewer (the xchm package) for quillmark.chm, or a "
                             "web browser (firefox-esr, say) for its pages in\n" +
                                 FromPath(pages),
                             MessageIcon::Error);
        helpOpening_ = false;
    };
    std::error_code error;
    const std::filesystem::path index = pages / "index.html";
    if (!std::filesystem::is_regular_file(index, error)) {
        showMissing();
        return;
    }
    desktop_.OpenWithDesktop(this, FromPath(index), [this, showMissing](bool opened) {
        if (opened) {
            helpOpening_ = false;
        } else {
            showMissing();
        }
    });
}

void TForm1::About1Click() {
    desktop_.ShowMessage(this, "About QUILLMARK....",
                         "\n\nQuillmark lists your QSL cards on DXCC record sheets.\n"
                         "Free software, written by the Quillmark developers.\n"
                         "Licence: GNU General Public License, version 3 or later "
                         "(GPL-3.0-or-later); it comes with no warranty.",
                         MessageIcon::Information);
}
