#pragma once

class QWidget;

/// Qt's X11 plugin names a window without a caption after the program; this gives such a
/// window the empty title it asked for. Elsewhere (Wayland, no display) it does nothing.
void KeepCaptionEmptyOnX11(QWidget& window);
