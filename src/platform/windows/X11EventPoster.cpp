// XTest mouse and keyboard events.
#include "platform/windows/X11EventPoster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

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

// How long lent key codes keep their characters after the last key: the programs that got the
// keys look the symbols up only when they read them.
constexpr std::chrono::milliseconds lookUpTime(100);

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

// The server's key symbols for every key code, as one reply.
struct X11EventPoster::KeyboardMapping {
    XReply<xcb_get_keyboard_mapping_reply_t> reply;
    xcb_keycode_t first = 0;
    int count = 0;

    explicit KeyboardMapping(X11Connection& x)
        : reply(nullptr), first(xcb_get_setup(x.get())->min_keycode),
          count(xcb_get_setup(x.get())->max_keycode - first + 1) {
        reply.value = xcb_get_keyboard_mapping_reply(
            x.get(), xcb_get_keyboard_mapping(x.get(), first, static_cast<std::uint8_t>(count)), nullptr);
    }
    int perCode() const { return reply ? reply->keysyms_per_keycode : 0; }
    const xcb_keysym_t* row(xcb_keycode_t code) const {
        return xcb_get_keyboard_mapping_keysyms(reply.value) + (code - first) * perCode();
    }
    // Whether the key makes nothing but `keysym` (0: nothing at all). The server may fill only
    // some columns of a row it was given whole.
    bool makesOnly(xcb_keycode_t code, xcb_keysym_t keysym) const {
        const xcb_keysym_t* symbols = row(code);
        return std::all_of(symbols, symbols + perCode(), [&](xcb_keysym_t s) { return s == keysym || s == 0; });
    }
};

std::optional<std::string> X11EventPoster::whyNoInputLocked() {
    X11Connection* x = connection();
    if (!x) return X11Connection::unreachableText();
    if (!x->hasExtension(&xcb_test_id)) return "the X server has no XTEST extension, which synthetic input needs";
    return std::nullopt;
}

std::optional<std::string> X11EventPoster::whyNoInput() {
    std::lock_guard lock(mutex_);
    return whyNoInputLocked();
}

bool X11EventPoster::trusted() { return !whyNoInput(); }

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

std::optional<X11EventPoster::KeyStroke> X11EventPoster::strokeFor(std::uint32_t keysym,
                                                                   const std::vector<xcb_keycode_t>& inUse) {
    X11Connection* x = connection();
    if (!x) return std::nullopt;
    KeyboardMapping mapping(*x);
    if (!mapping.reply || mapping.perCode() < 1) return std::nullopt;
    for (int i = 0; i < mapping.count; ++i) {
        const auto code = static_cast<xcb_keycode_t>(mapping.first + i);
        const xcb_keysym_t* row = mapping.row(code);
        for (int column = 0; column < std::min(mapping.perCode(), 2); ++column) {
            if (row[column] == keysym) return KeyStroke{code, column == 1};
        }
    }
    std::optional<xcb_keycode_t> code = codeToLend(mapping, inUse);
    if (!code) return std::nullopt;
    lend(*x, *code, keysym, mapping.perCode());
    return KeyStroke{*code, false};
}

// A key code that makes nothing; when none is left, the one lent longest ago.
std::optional<xcb_keycode_t> X11EventPoster::codeToLend(const KeyboardMapping& mapping,
                                                        const std::vector<xcb_keycode_t>& inUse) const {
    for (int i = 0; i < mapping.count; ++i) {
        const auto code = static_cast<xcb_keycode_t>(mapping.first + i);
        if (mapping.makesOnly(code, 0)) return code;
    }
    for (const auto& [code, keysym] : lent_) {
        if (std::find(inUse.begin(), inUse.end(), code) == inUse.end()) return code;
    }
    return std::nullopt;
}

void X11EventPoster::lend(X11Connection& x, xcb_keycode_t code, std::uint32_t keysym, int perCode) {
    std::erase_if(lent_, [&](const auto& entry) { return entry.first == code; });
    lent_.emplace_back(code, keysym);
    std::vector<xcb_keysym_t> row(static_cast<std::size_t>(perCode), keysym);
    xcb_change_keyboard_mapping(x.get(), 1, code, static_cast<std::uint8_t>(perCode), row.data());
    // A round trip, so the new mapping is in place before the key is pressed.
    XReply sync(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

void X11EventPoster::restoreKeyboard() {
    std::lock_guard lock(mutex_);
    if (lent_.empty()) return;
    std::this_thread::sleep_for(lookUpTime);
    if (X11Connection* x = connection()) {
        KeyboardMapping mapping(*x);
        for (const auto& [code, keysym] : lent_) {
            // A key someone else has mapped since (or a new server's) is not ours to clear.
            if (!mapping.reply || !mapping.makesOnly(code, keysym)) continue;
            std::vector<xcb_keysym_t> nothing(static_cast<std::size_t>(mapping.perCode()), 0);
            xcb_change_keyboard_mapping(x->get(), 1, code, static_cast<std::uint8_t>(mapping.perCode()), nothing.data());
        }
        XReply sync(xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr));
    }
    lent_.clear();
}

std::vector<std::uint32_t> X11EventPoster::modifierKeysyms(std::uint64_t flags) const {
    std::vector<std::uint32_t> keysyms;
    if (flags & KeyFlags::control) keysyms.push_back(0xffe3);
    if (flags & KeyFlags::option) keysyms.push_back(0xffe9);
    if (flags & KeyFlags::shift) keysyms.push_back(shiftKeysym);
    if (flags & KeyFlags::command) keysyms.push_back(0xffeb);
    return keysyms;
}

// Down: the modifier keys, then the key; up: the key, then the modifiers in reverse.
bool X11EventPoster::postKey(const KeyStroke& stroke, std::vector<std::uint32_t> modifiers, bool down) {
    if (stroke.shifted) modifiers.push_back(shiftKeysym);
    std::vector<xcb_keycode_t> modifierCodes;
    for (std::uint32_t keysym : modifiers) {
        if (auto modifier = strokeFor(keysym, {stroke.code})) modifierCodes.push_back(modifier->code);
    }
    bool ok = true;
    if (down) {
        for (xcb_keycode_t code : modifierCodes) ok = fake(XCB_KEY_PRESS, code) && ok;
        ok = fake(XCB_KEY_PRESS, stroke.code) && ok;
    } else {
        ok = fake(XCB_KEY_RELEASE, stroke.code) && ok;
        for (auto code = modifierCodes.rbegin(); code != modifierCodes.rend(); ++code) ok = fake(XCB_KEY_RELEASE, *code) && ok;
    }
    return ok;
}

// A character may be several code points (a letter and its combining marks, the two regional
// indicators of a flag), and a key gives one: the key-down event types every code point but the
// last, which goes down with it and up with the key-up event. Nothing is typed of a character
// that cannot be typed whole.
bool X11EventPoster::postText(const std::u16string& text, bool down) {
    std::vector<KeyStroke> strokes;
    std::vector<xcb_keycode_t> inUse;
    for (char32_t point : codePointsOf(text)) {
        auto stroke = strokeFor(keysymOf(point), inUse);
        if (!stroke) return false;
        strokes.push_back(*stroke);
        inUse.push_back(stroke->code);
    }
    if (!down) return postKey(strokes.back(), {}, false);
    bool ok = true;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        ok = postKey(strokes[i], {}, true) && ok;
        if (i + 1 < strokes.size()) ok = postKey(strokes[i], {}, false) && ok;
    }
    return ok;
}

bool X11EventPoster::post(const KeyEvent& event) {
    std::lock_guard lock(mutex_);
    if (!event.text.empty()) return postText(event.text, event.down);
    auto keysym = keysymsOfVirtualKeys().find(event.virtualKey);
    if (keysym == keysymsOfVirtualKeys().end()) return false;
    auto stroke = strokeFor(keysym->second);
    return stroke && postKey(*stroke, modifierKeysyms(event.flags), event.down);
}

} // namespace velotrine
