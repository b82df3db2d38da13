#pragma once

#include <optional>

class QWidget;

/// Qt's X11 plugin names a window without a caption after the program; this gives such a
/// window the empty title it asked for. Elsewhere (Wayland, no display) it does nothing.
void KeepCaptionEmptyOnX11(QWidget& window);

/// Whether a clipboard manager runs on the X11 display (it owns the CLIPBOARD_MANAGER
/// selection, and Qt hands it the clipboard at exit); nothing off X11.
std::optional<bool> ClipboardManagerRunsOnX11();
