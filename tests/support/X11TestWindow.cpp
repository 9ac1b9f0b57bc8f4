// The test window's requests and event reading.
#include "support/X11TestWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include <unicode/unistr.h>

namespace velotrine::testing {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

// The UTF-8 text of a character's key symbol: Latin-1 symbols are their code points, others
// 0x1000000 plus the code point; keys such as Return give nothing.
std::string characterOf(xcb_keysym_t keysym) {
    char32_t point = 0;
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) point = keysym;
    else if (keysym >= 0x1000100 && keysym <= 0x110ffff) point = keysym - 0x1000000;
    std::string out;
    if (point != 0) icu::UnicodeString(static_cast<UChar32>(point)).toUTF8String(out);
    return out;
}

} // namespace

X11TestWindow::X11TestWindow(const std::string& className, const std::string& title, int x, int y, int width,
                             int height)
    : width_(width), height_(height) {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    std::uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                                       XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    std::string wmClass = className + '\0' + className + '\0';
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom(connection_, "_NET_WM_NAME"),
                        atom(connection_, "UTF8_STRING"), 8, static_cast<std::uint32_t>(title.size()), title.data());
    std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom(connection_, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection_, window_);
    gc_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc_, window_, 0, nullptr);
    sync();
}

X11TestWindow::~X11TestWindow() {
    if (connection_) xcb_disconnect(connection_);
}

void X11TestWindow::sync() {
    xcb_flush(connection_);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11TestWindow::fill(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    fill(red, green, blue, 0, 0, width_, height_);
}

void X11TestWindow::fill(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int x, int y, int width, int height) {
    std::uint32_t colour = static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
    xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &colour);
    xcb_rectangle_t rectangle{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                              static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
    xcb_poly_fill_rectangle(connection_, window_, gc_, 1, &rectangle);
    sync();
}

void X11TestWindow::resize(int width, int height) {
    width_ = width;
    height_ = height;
    std::uint32_t size[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    sync();
}

void X11TestWindow::focus() {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    sync();
}

void X11TestWindow::destroy() {
    xcb_destroy_window(connection_, window_);
    sync();
}

std::vector<ReceivedInput> X11TestWindow::input() {
    sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_PRESS: {
            auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
            received_.push_back({ReceivedInput::Kind::press, press->event_x, press->event_y, 0});
            break;
        }
        case XCB_BUTTON_RELEASE: {
            auto* release = reinterpret_cast<xcb_button_release_event_t*>(event);
            received_.push_back({ReceivedInput::Kind::release, release->event_x, release->event_y, 0});
            break;
        }
        case XCB_MOTION_NOTIFY: {
            auto* motion = reinterpret_cast<xcb_motion_notify_event_t*>(event);
            received_.push_back({ReceivedInput::Kind::motion, motion->event_x, motion->event_y, 0});
            break;
        }
        case XCB_KEY_PRESS: {
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            std::vector<xcb_keysym_t> symbols = keysymsOf(key->detail);
            bool shifted = (key->state & XCB_MOD_MASK_SHIFT) && symbols.size() > 1;
            xcb_keysym_t symbol = symbols.empty() ? 0 : symbols[shifted ? 1 : 0];
            received_.push_back({ReceivedInput::Kind::key, key->event_x, key->event_y, key->detail, symbol});
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
    return received_;
}

std::vector<xcb_keysym_t> X11TestWindow::keysymsOf(std::uint8_t code) {
    auto cookie = xcb_get_keyboard_mapping(connection_, code, 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(connection_, cookie, nullptr);
    std::vector<xcb_keysym_t> symbols;
    if (mapping) {
        const xcb_keysym_t* row = xcb_get_keyboard_mapping_keysyms(mapping);
        symbols.assign(row, row + mapping->keysyms_per_keycode);
    }
    std::free(mapping);
    return symbols;
}

bool X11TestWindow::makesNothing(std::uint8_t code) {
    std::vector<xcb_keysym_t> symbols = keysymsOf(code);
    return std::all_of(symbols.begin(), symbols.end(), [](xcb_keysym_t symbol) { return symbol == 0; });
}

std::string X11TestWindow::typed() {
    std::string text;
    for (const ReceivedInput& event : input()) {
        if (event.kind == ReceivedInput::Kind::key) text += characterOf(event.keysym);
    }
    return text;
}

} // namespace velotrine::testing
