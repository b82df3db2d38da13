#pragma once

#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <string_view>

/// A message of the core or the system (an error text, a file name in it) for the screen. File
/// names on Linux are UTF-8, and so is every text the program makes around them.
inline QString FromSystemText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// A path for the screen or the desktop, by the same rule.
inline QString FromPath(const std::filesystem::path& path) {
    return FromSystemText(path.native());
}

/// Where a file made for the user is proposed: their documents folder, else their home, never
/// the program folder beside the QSO lists.
inline QString UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
                               : documents;
}

/// The file dialog's filter for ADIF logs, for the QSO and the credits imports alike: the
/// desktop's file dialogs match patterns with letter case, and lower-case names are usual.
inline constexpr const char* kAdifFileFilter =
    "ADIF Files (*.ADI *.adi *.ADIF *.adif);;All files (*)";

/// What a long command shows in the status bar while it works.
inline constexpr const char* kRewritingStatus = "   Rewriting...";
inline constexpr const char* kGeneratingStatus = "   Generating...";
inline constexpr const char* kPrintingPageStatus = "   Printing page number ";

/// The refusal of a command on the selected QSO when none is selected.
inline constexpr const char* kSelectFirstText = "You must select QSO first !";
