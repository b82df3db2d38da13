/*
 * Talks to the X server over Qt's own connection, to empty a window's caption and to ask who owns
 * a selection. Both calls give up early when there is no such connection. Atoms are looked up by
 * name on every call, and each lookup waits for the server's answer.
 */
#include "x11_desktop.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <string_view>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    // The 0 has the server create an atom it does not know yet. The length goes along, so the name
    // needs no closing zero.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // xcb leaves the reply to the caller to free; a null one is harmless here.
    std::free(reply);
    return atom;
}

// The X server's connection; none off X11, and none where a platform without a display (the
// offscreen one) answers as X11.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

void KeepCaptionEmptyOnX11(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || !window.windowTitle().isEmpty()) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property has a window to go
    // on.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, name, utf8, 8, 0, nullptr);
    // xcb buffers its requests; the flush sends this one now.
    xcb_flush(connection);
}

std::optional<bool> ClipboardManagerRunsOnX11() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_atom_t manager = Atom(connection, "CLIPBOARD_MANAGER");
    if (manager == XCB_ATOM_NONE) {
        return false;
    }
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, manager), nullptr);
    // A missing reply counts as no manager; nullopt is kept for having no X11 connection.
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}
