#pragma once

#include <QDialog>
#include <QString>

class Desktop;
class QTabWidget;

/// The program's own window for the text outputs the desktop could not open: each file in a
/// read-only, fixed-pitch tab named by the pages it shows, with Copy all, Save as and Print for
/// the tab in front. One window takes every file that fails, so a run of page files gives one
/// window of tabs.
class TextViewer : public QDialog {
    Q_OBJECT
  public:
    TextViewer(Desktop& desktop, QWidget* parent);

    /// Shows the file in its tab, read anew when it has one already, and brings the window
    /// to the front. A file that cannot be read is reported in the error box.
    void ShowFile(const QString& path);

  private:
    QString CurrentText() const;
    void CopyAll();
    void SaveAs();
    void Print();

    Desktop& desktop_;
    QTabWidget* tabs_ = nullptr;
};
