#pragma once

#include "ui_services.h"

/// "Award progress": reads the granted credits and shows the award grid over the groups in an
/// ordinary window beside the main one, which counts again whenever the groups change and
/// colours again whenever the award files do; chosen again, the open grid takes the credits
/// afresh and comes to the front. Nothing happens when the granted credits cannot be read.
void OpenAwardProgress(const UiServices& context);
