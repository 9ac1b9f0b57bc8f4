// XTest mouse and keyboard events.
#include "platform/windows/X11EventPoster.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <xcb/xtest.h>

namespace velotrine {

namespace {

// X key symbols of the Mac virtual key codes the tools press.
const std::map<std::uint16_t, std::uint32_t>& keysymsOfVirtualKeys() {
    static const auto* table = new std::map<std::uint16_t, std::uint32_t>{
        {36, 0xff0d /* Return */}, {48, 0xff09 /* Tab */},   {49, 0x20 /* space */},  {51, 0xff08 /* BackSpace */},
        {53, 0xff1b /* Escape */}, {123, 0xff51 /* Left */}, {124, 0xff53 /* Right */}, {125, 0xff54 /* Down */},
        {126, 0xff52 /* Up */},    {18, '1'},                {19, '2'},               {20, '3'},
        {0, 'a'},                  {3, 'f'},                 {4, 'h'},
    };
    return *table;
}

constexpr std::uint32_t shiftKeysym = 0xffe1;

// The key symbol of one Unicode code point: Latin-1 symbols are the code point itself, other
// characters 0x1000000 + the code point; control characters have keys of their own.
std::uint32_t keysymOf(char32_t codePoint) {
    switch (codePoint) {
    case U'\n': return 0xff0a; // Linefeed, not Return
    case U'\r': return 0xff0d;
    case U'\t': return 0xff09;
    case U'\b': return 0xff08;
    case 0x1b: return 0xff1b;
    default: break;
    }
    if ((codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff)) return codePoint;
    return 0x1000000 + static_cast<std::uint32_t>(codePoint);
}

std::u32string codePointsOf(const std::u16string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000) {
            out += static_cast<char32_t>(0x10000 + ((unit - 0xd800) << 10) + (text[i + 1] - 0xdc00));
            ++i;
        } else {
            out += static_cast<char32_t>(unit);
        }
    }
    return out;
}

std::int16_t clampedCoordinate(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

} // namespace

bool X11EventPoster::trusted() {
    std::lock_guard lock(mutex_);
    X11Connection* x = connection();
    return x && x->hasExtension(&xcb_test_id);
}

bool X11EventPoster::fake(std::uint8_t type, std::uint8_t detail, std::int16_t px, std::int16_t py) {
    X11Connection* x = connection();
    if (!x || !x->hasExtension(&xcb_test_id)) return false;
    xcb_window_t root = type == XCB_MOTION_NOTIFY ? x->root() : XCB_NONE;
    xcb_generic_error_t* error =
        xcb_request_check(x->get(), xcb_test_fake_input_checked(x->get(), type, detail, XCB_CURRENT_TIME, root, px, py, 0));
    std::free(error);
    return error == nullptr;
}

bool X11EventPoster::post(const MouseEvent& event) {
    std::lock_guard lock(mutex_);
    std::int16_t px = clampedCoordinate(event.x);
    std::int16_t py = clampedCoordinate(event.y);
    switch (event.type) {
    case MouseEvent::Type::moved:
    case MouseEvent::Type::leftDragged:
        return fake(XCB_MOTION_NOTIFY, 0, px, py);
    case MouseEvent::Type::leftDown:
        return fake(XCB_MOTION_NOTIFY, 0, px, py) && fake(XCB_BUTTON_PRESS, 1);
    case MouseEvent::Type::leftUp:
        return fake(XCB_MOTION_NOTIFY, 0, px, py) && fake(XCB_BUTTON_RELEASE, 1);
    }
    return false;
}

std::optional<X11EventPoster::KeyStroke> X11EventPoster::strokeFor(std::uint32_t keysym) {
    X11Connection* x = connection();
    if (!x) return std::nullopt;
    const xcb_setup_t* setup = xcb_get_setup(x->get());
    std::uint8_t first = setup->min_keycode;
    auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    XReply mapping(xcb_get_keyboard_mapping_reply(x->get(), xcb_get_keyboard_mapping(x->get(), first, count), nullptr));
    if (!mapping) return std::nullopt;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.value);
    int perCode = mapping->keysyms_per_keycode;
    std::vector<xcb_keycode_t> spare;
    for (int code = 0; code < count; ++code) {
        const xcb_keysym_t* row = symbols + code * perCode;
        for (int column = 0; column < std::min(perCode, 2); ++column) {
            if (row[column] == keysym) return KeyStroke{static_cast<xcb_keycode_t>(first + code), column == 1};
        }
        bool empty = true;
        for (int column = 0; column < perCode; ++column) empty = empty && row[column] == 0;
        if (empty) spare.push_back(static_cast<xcb_keycode_t>(first + code));
    }
    if (spare.empty() || perCode < 1) return std::nullopt;
    // No key makes the character: lend a spare key code to it, taking turns so that a
    // character still being delivered keeps its key.
    xcb_keycode_t code = spare[nextSpare_++ % spare.size()];
    std::vector<xcb_keysym_t> row(static_cast<std::size_t>(perCode), keysym);
    xcb_change_keyboard_mapping(x->get(), 1, code, static_cast<std::uint8_t>(perCode), row.data());
    // A round trip, so the new mapping is in place before the key is pressed.
    XReply sync(xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr));
    return KeyStroke{code, false};
}

std::optional<X11EventPoster::KeyStroke> X11EventPoster::strokeForText(const std::u16string& text) {
    std::u32string points = codePointsOf(text);
    if (points.empty()) return std::nullopt;
    return strokeFor(keysymOf(points.front()));
}

std::vector<std::uint32_t> X11EventPoster::modifierKeysyms(std::uint64_t flags) const {
    std::vector<std::uint32_t> keysyms;
    if (flags & KeyFlags::control) keysyms.push_back(0xffe3);
    if (flags & KeyFlags::option) keysyms.push_back(0xffe9);
    if (flags & KeyFlags::shift) keysyms.push_back(shiftKeysym);
    if (flags & KeyFlags::command) keysyms.push_back(0xffeb);
    return keysyms;
}

bool X11EventPoster::post(const KeyEvent& event) {
    std::lock_guard lock(mutex_);
    std::optional<KeyStroke> stroke;
    if (!event.text.empty()) {
        stroke = strokeForText(event.text);
    } else if (auto keysym = keysymsOfVirtualKeys().find(event.virtualKey); keysym != keysymsOfVirtualKeys().end()) {
        stroke = strokeFor(keysym->second);
    }
    if (!stroke) return false;
    std::vector<std::uint32_t> modifiers = event.text.empty() ? modifierKeysyms(event.flags) : std::vector<std::uint32_t>{};
    if (stroke->shifted) modifiers.push_back(shiftKeysym);
    std::vector<xcb_keycode_t> modifierCodes;
    for (std::uint32_t keysym : modifiers) {
        if (auto modifier = strokeFor(keysym)) modifierCodes.push_back(modifier->code);
    }
    bool ok = true;
    if (event.down) {
        for (xcb_keycode_t code : modifierCodes) ok = fake(XCB_KEY_PRESS, code) && ok;
        ok = fake(XCB_KEY_PRESS, stroke->code) && ok;
    } else {
        ok = fake(XCB_KEY_RELEASE, stroke->code) && ok;
        for (auto code = modifierCodes.rbegin(); code != modifierCodes.rend(); ++code) ok = fake(XCB_KEY_RELEASE, *code) && ok;
    }
    return ok;
}

} // namespace velotrine
