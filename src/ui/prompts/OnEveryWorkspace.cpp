// A window manager reads a window's states from its properties when it maps the window, and from
// then on owns them: a client changes them only by asking it with a message to the root window.
// So the states go on as properties before the window is first shown, and as messages right
// after, for a manager that managed the window before it read them. Qt adds its own states (above,
// for the stays-on-top flag) to the property when it maps the window.
#include "ui/prompts/OnEveryWorkspace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace velotrine::OnEveryWorkspace {

namespace {

// _NET_WM_DESKTOP's value for "on all desktops".
constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
constexpr std::uint32_t addState = 1;
// Requests from an ordinary application, as opposed to a pager.
constexpr std::uint32_t fromApplication = 1;

struct Atoms {
    xcb_atom_t state, sticky, above, desktop;
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

Atoms atoms(xcb_connection_t* connection) {
    return {atom(connection, "_NET_WM_STATE"), atom(connection, "_NET_WM_STATE_STICKY"), atom(connection, "_NET_WM_STATE_ABOVE"),
            atom(connection, "_NET_WM_DESKTOP")};
}

// Qt's own connection, so that these requests reach the server in order with Qt's mapping of the
// window; nothing when the application does not run on X11.
xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void setProperties(xcb_connection_t* connection, xcb_window_t window, const Atoms& names) {
    const xcb_atom_t states[] = {names.sticky, names.above};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, names.state, XCB_ATOM_ATOM, 32, 2, states);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, names.desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    xcb_window_t root = tree ? tree->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

void askWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                      std::array<std::uint32_t, 4> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

} // namespace

void show(QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        window.show();
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId()); // makes the X window, still unmapped
    const Atoms names = atoms(connection);
    setProperties(connection, id, names);
    window.show();
    if (xcb_window_t root = rootOf(connection, id)) {
        askWindowManager(connection, root, id, names.state, {addState, names.sticky, names.above, fromApplication});
        askWindowManager(connection, root, id, names.desktop, {allDesktops, fromApplication, 0, 0});
    }
    xcb_flush(connection);
}

} // namespace velotrine::OnEveryWorkspace
