#include "core/file_names.h"
#include "desktop.h"
#include "tform1.h"

void TForm1::Helpfile1Click() {
    // Named without a folder: the desktop looks for it in the current working folder.
    desktop_.OpenWithDesktop(quillmark::kHelpFile);
}

void TForm1::About1Click() {
    desktop_.ShowMessage(this, "About QUILLMARK....",
                         "\n\nQuillmark lists your QSL cards on DXCC record sheets.\n"
                         "Free software, written by the Quillmark developers.",
                         MessageIcon::Information);
}
