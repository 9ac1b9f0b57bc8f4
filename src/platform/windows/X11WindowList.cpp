// Listing, describing and raising X windows.
#include "platform/windows/X11WindowList.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <xcb/composite.h>
#include <xcb/damage.h>

#include "platform/windows/X11WindowStream.h"

namespace velotrine {

namespace {

constexpr const char* noCaptureExtensions = "the X server has no Composite or DAMAGE extension, which window capture needs";

bool hasClass(X11Connection& x, xcb_window_t window) {
    return x.textProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).has_value();
}

std::vector<xcb_window_t> childrenOf(X11Connection& x, xcb_window_t window) {
    XReply tree(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
    if (!tree) return {};
    xcb_window_t* children = xcb_query_tree_children(tree.value);
    return {children, children + xcb_query_tree_children_length(tree.value)};
}

// A window manager puts each application window inside a frame of its own: the window
// that carries WM_CLASS is the application's, at most a few levels down.
std::optional<xcb_window_t> findClient(X11Connection& x, xcb_window_t window, int depth) {
    if (hasClass(x, window)) return window;
    if (depth == 0) return std::nullopt;
    for (xcb_window_t child : childrenOf(x, window)) {
        if (auto client = findClient(x, child, depth - 1)) return client;
    }
    return std::nullopt;
}

// WM_CLASS holds "instance\0class\0"; the class names the application.
std::optional<std::string> classNameOf(const std::string& wmClass) {
    auto end = wmClass.find('\0');
    if (end == std::string::npos) return std::nullopt;
    std::string rest = wmClass.substr(end + 1);
    if (auto stop = rest.find('\0'); stop != std::string::npos) rest.resize(stop);
    return rest;
}

} // namespace

std::vector<xcb_window_t> X11WindowList::clientWindows(X11Connection& x) {
    std::vector<xcb_window_t> topLevel = childrenOf(x, x.root());
    // The tree lists bottom to top; the window list is front to back.
    std::reverse(topLevel.begin(), topLevel.end());
    std::vector<xcb_window_t> clients;
    for (xcb_window_t window : topLevel) clients.push_back(findClient(x, window, 2).value_or(window));
    return clients;
}

WindowEntry X11WindowList::entryOf(X11Connection& x, xcb_window_t window) {
    WindowEntry entry;
    XReply geometry(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr));
    XReply attributes(xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    if (!geometry || !attributes) return entry; // gone meanwhile: no number, so it is skipped
    XReply origin(xcb_translate_coordinates_reply(
        x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr));
    entry.number = window;
    entry.bounds = WindowBounds{origin ? origin->dst_x : geometry->x, origin ? origin->dst_y : geometry->y,
                                static_cast<double>(geometry->width), static_cast<double>(geometry->height)};
    entry.layer = 0;
    entry.onScreen = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (auto wmClass = x.textProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)) entry.owner = classNameOf(*wmClass);
    entry.name = x.textProperty(window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
    if (!entry.name) entry.name = x.textProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
    if (auto pid = x.cardinalProperty(window, x.atom("_NET_WM_PID")); pid && *pid <= 0x7fffffff) {
        entry.pid = static_cast<std::int32_t>(*pid);
    }
    return entry;
}

std::optional<std::vector<WindowEntry>> X11WindowList::windows() {
    std::lock_guard lock(mutex_);
    X11Connection* x = connection();
    if (!x) return std::nullopt;
    std::vector<WindowEntry> entries;
    for (xcb_window_t window : clientWindows(*x)) entries.push_back(entryOf(*x, window));
    return entries;
}

std::optional<std::string> X11WindowList::bundleIdentifier(std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (error || program.filename().empty()) return std::nullopt;
    return program.filename().string();
}

std::optional<std::string> X11WindowList::whyUnreachable() {
    std::lock_guard lock(mutex_);
    if (!connection()) return X11Connection::unreachableText();
    return std::nullopt;
}

std::optional<std::string> X11WindowList::whyNoScreenCapture() {
    std::lock_guard lock(mutex_);
    X11Connection* x = connection();
    if (!x) return X11Connection::unreachableText();
    if (!x->hasExtension(&xcb_composite_id) || !x->hasExtension(&xcb_damage_id)) return noCaptureExtensions;
    return std::nullopt;
}

bool X11WindowList::screenCaptureAllowed() { return !whyNoScreenCapture(); }

bool X11WindowList::requestScreenCapture() {
    // X has no permission to ask for: either the server offers composited windows or not.
    return screenCaptureAllowed();
}

ShareableContent X11WindowList::shareableContent(Seconds) {
    std::lock_guard lock(mutex_);
    X11Connection* x = connection();
    if (!x) return {std::nullopt, X11Connection::unreachableText()};
    if (!x->hasExtension(&xcb_composite_id) || !x->hasExtension(&xcb_damage_id)) {
        return {std::nullopt, std::string(noCaptureExtensions)};
    }
    std::vector<ShareableWindow> windows;
    for (xcb_window_t window : clientWindows(*x)) windows.push_back({window, 1});
    return {windows, std::nullopt};
}

std::unique_ptr<WindowStream> X11WindowList::makeStream(std::uint32_t window, StreamSize, WindowStreamOutput& output) {
    return std::make_unique<X11WindowStream>(window, output);
}

bool X11WindowList::activate(std::uint32_t window) {
    std::lock_guard lock(mutex_);
    X11Connection* x = connection();
    if (!x) return false;
    // A window manager moves windows when asked through _NET_ACTIVE_WINDOW; without one the
    // window is raised and focused directly.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x->atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2; // from a pager: the request is the user's own
    xcb_send_event(x->get(), 0, x->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    auto raised = xcb_configure_window_checked(x->get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    auto focused = xcb_set_input_focus_checked(x->get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_generic_error_t* raiseError = xcb_request_check(x->get(), raised);
    xcb_generic_error_t* focusError = xcb_request_check(x->get(), focused);
    bool ok = !raiseError && !focusError;
    std::free(raiseError);
    std::free(focusError);
    return ok;
}

} // namespace velotrine
