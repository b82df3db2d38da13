#pragma once

#include <QString>
#include <functional>
#include <string>

class Desktop;
class QLabel;
class QPrinter;
class QTextDocument;
class QWidget;

/// Where a side window's outputs go and whom it tells: the desktop's boxes, and the window's
/// status line, which says where the last file went.
struct WindowOutputs {
    QWidget* window;
    Desktop& desktop;
    QLabel* status;

    /// Asks a file name among the user's documents (`fileName` proposed) and writes the bytes
    /// there, in place of the old file only once all are written; tells where they went, or why
    /// they could not go.
    void SaveFile(const QString& caption, const QString& fileName, const QString& filter,
                  const std::function<std::string()>& bytes, const QString& what) const;
    /// Lets the user set up the printer (landscape proposed), lays out the document for it and
    /// prints it; says where the print went, or `failure` when the printer failed.
    void Print(QPrinter& printer, const QString& failure,
               const std::function<void(QTextDocument&, const QPrinter&)>& compose) const;
};
