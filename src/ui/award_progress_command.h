#pragma once

#include "award_progress_window.h"

class QWidget;

/// "Award progress": reads the granted credits and opens the award grid over the groups,
/// modal to the application so that the groups stay as the grid counted them, but not in a
/// nested loop, so the main window's lists behind it show the QSOs chosen. Nothing happens
/// when the granted credits cannot be read.
void OpenAwardProgress(QWidget* parent, AwardProgressContext context);
