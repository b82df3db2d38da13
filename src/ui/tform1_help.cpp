#include <filesystem>

#include "core/file_names.h"
#include "desktop.h"
#include "tform1.h"
#include "ui_text.h"

void TForm1::Helpfile1Click() {
    // Named without a folder: the desktop looks for it in the current working folder.
    desktop_.OpenWithDesktop(this, quillmark::kHelpFile, [this] { OpenHelpPages(); });
}

void TForm1::OpenHelpPages() {
    const std::filesystem::path pages = folder_ / quillmark::kHelpPagesFolder;
    const auto showMissing = [this, pages] {
        desktop_.ShowMessage(this, "Error",
                             "The user guide could not be opened.\n"
                             "Install a CHM viewer (the xchm package) for quillmark.chm, or a "
                             "web browser (firefox-esr, say) for its pages in\n" +
                                 FromPath(pages),
                             MessageIcon::Error);
    };
    std::error_code error;
    const std::filesystem::path index = pages / "index.html";
    if (!std::filesystem::is_regular_file(index, error)) {
        showMissing();
        return;
    }
    desktop_.OpenWithDesktop(this, FromPath(index), showMissing);
}

void TForm1::About1Click() {
    desktop_.ShowMessage(this, "About QUILLMARK....",
                         "\n\nQuillmark lists your QSL cards on DXCC record sheets.\n"
                         "Free software, written by the Quillmark developers.\n"
                         "Licence: GNU General Public License, version 3 or later "
                         "(GPL-3.0-or-later); it comes with no warranty.",
                         MessageIcon::Information);
}
