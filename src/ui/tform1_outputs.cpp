#include <QLabel>

#include "desktop.h"
#include "group_document.h"
#include "side_window_placement.h"
#include "text_viewer.h"
#include "tform1.h"
#include "tform2.h"

void TForm1::CreateImportDialog() {
    if (Form2 != nullptr) {
        return;
    }
    Form2 = new TForm2(Services(), this);
    Form2->setObjectName("Form2");
}

void TForm1::ImportdatafromADIFfile1Click() {
    CreateImportDialog();
    Form2->exec();
}

void TForm1::ShowInViewer(const QString& path) {
    // One viewer for every file that fails, however many commands they come from.
    if (viewer_ == nullptr) {
        viewer_ = new TextViewer(desktop_, this);
        viewer_->setObjectName("TextViewer");
        // Over the window, also where no window manager places it.
        PlaceOverMainWindow(*viewer_, *this);
    }
    viewer_->ShowFile(path);
}
