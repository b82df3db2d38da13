#pragma once

/// Names the application for the desktop: the name picks the per-user folder of a read-only
/// install, the desktop file name ties the windows to the menu entry. No display name is set:
/// on X11 Qt would append it to every caption, and the dialogs' captions must be exact.
void SetApplicationIdentity();
