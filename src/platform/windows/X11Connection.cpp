// The shared xcb connection helper.
#include "platform/windows/X11Connection.h"

#include <cstdlib>

#include "platform/system/Environment.h"

namespace velotrine {

X11Connection::X11Connection() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    if (screens.rem) root_ = screens.data->root;
}

X11Connection::~X11Connection() {
    if (connection_) xcb_disconnect(connection_);
}

bool X11Connection::ok() const {
    return connection_ && !xcb_connection_has_error(connection_) && root_ != 0;
}

std::string X11Connection::unreachableText() {
    const auto display = Environment::text("DISPLAY");
    if (!display || display->empty()) return "no X display is reachable (DISPLAY is not set)";
    return "no X display is reachable (DISPLAY=" + *display + ")";
}

int X11Connection::fd() const {
    return xcb_get_file_descriptor(connection_);
}

void X11Connection::discardEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

xcb_atom_t X11Connection::atom(std::string_view name) {
    auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
    XReply reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool X11Connection::hasExtension(xcb_extension_t* extension) {
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection_, extension);
    return data && data->present;
}

std::optional<std::string> X11Connection::textProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    auto cookie = xcb_get_property(connection_, 0, window, property, type, 0, 4096);
    XReply reply(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
    auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.value));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.value)));
}

std::optional<std::uint32_t> X11Connection::cardinalProperty(xcb_window_t window, xcb_atom_t property) {
    auto cookie = xcb_get_property(connection_, 0, window, property, XCB_ATOM_CARDINAL, 0, 1);
    XReply reply(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.value) < 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.value));
}

X11Connection* X11ConnectionHolder::connection() {
    if (!connection_ || !connection_->ok()) connection_ = std::make_unique<X11Connection>();
    if (!connection_->ok()) return nullptr;
    connection_->discardEvents();
    return connection_.get();
}

} // namespace velotrine
