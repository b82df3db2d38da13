#pragma once

#include "award_progress_window.h"

class QWidget;

/// "Award progress": reads the granted credits and shows the award grid over the groups in an
/// ordinary window beside the main one, which counts again whenever the groups change; chosen
/// again, the open grid takes the credits afresh and comes to the front. Nothing happens when
/// the granted credits cannot be read.
void OpenAwardProgress(QWidget* parent, AwardProgressContext context);

/// After the granted credits or the recorded applications changed: an open award progress
/// window takes them afresh where it stands; nothing when none is open.
void RefreshOpenAwardProgress(QWidget* parent, const AwardProgressContext& context);
