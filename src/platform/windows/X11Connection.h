// One connection to the X server, with the property reads the window backends share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <xcb/xcb.h>

namespace velotrine {

class X11Connection {
public:
    // Connects to $DISPLAY; `ok()` is false when that fails.
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool ok() const;
    // The owner's sentence for a display that can't be reached, naming DISPLAY, which picks it.
    static std::string unreachableText();
    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }
    int fd() const;

    xcb_atom_t atom(std::string_view name);
    // Drops queued events and errors: a connection that only asks questions would otherwise
    // collect the errors of windows that vanished while it asked about them.
    void discardEvents();
    // Whether the server has the named extension.
    bool hasExtension(xcb_extension_t* extension);

    // The property's bytes when it has the given type (XCB_ATOM_ANY for any) and 8-bit items.
    std::optional<std::string> textProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    std::optional<std::uint32_t> cardinalProperty(xcb_window_t window, xcb_atom_t property);

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// A connection that is opened on first use and again whenever the server dropped it: the
// backends outlive X server restarts and a display that appears only after start-up.
class X11ConnectionHolder {
public:
    // The open connection with its stale events dropped, or nothing when none can be made.
    X11Connection* connection();

private:
    std::unique_ptr<X11Connection> connection_;
};

// An xcb reply, freed when it goes.
template <typename Reply>
struct XReply {
    Reply* value = nullptr;
    explicit XReply(Reply* reply) : value(reply) {}
    ~XReply() { std::free(value); }
    XReply(const XReply&) = delete;
    XReply& operator=(const XReply&) = delete;
    Reply* operator->() const { return value; }
    explicit operator bool() const { return value != nullptr; }
};

} // namespace velotrine
