#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "sheet_command_context.h"

/// What a recorded status holds for each repaint a command asks for.
inline const QString kPaint = "<paint>";

/// A sheet command context over a test's own state, without a window: the texts the command
/// sets on status panel 0 are recorded in status, with kPaint for each repaint.
inline SheetCommandContext RecordingContext(const std::filesystem::path& programFolder,
                                            const quillmark::QsoGroups& groups,
                                            quillmark::Settings& settings, Desktop& desktop,
                                            QStringList& status) {
    return SheetCommandContext{nullptr,
                               programFolder,
                               groups,
                               settings,
                               desktop,
                               [&status](const QString& text) { status.push_back(text); },
                               [&status] { status.push_back(kPaint); },
                               {}};
}
