// Synthetic input through the XTest extension.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/windows/EventPoster.h"
#include "platform/windows/X11Connection.h"

namespace velotrine {

// Key codes of the Mac keyboard are turned into X key symbols; typed characters find a key
// that produces them, or borrow a spare key code mapped to the character for the purpose until
// `restoreKeyboard()`. The Command flag is the Super key.
class X11EventPoster final : public EventPoster {
public:
    bool trusted() override;
    std::optional<std::string> whyNoInput() override;
    bool post(const MouseEvent& event) override;
    bool post(const KeyEvent& event) override;
    void restoreKeyboard() override;

private:
    struct KeyStroke {
        xcb_keycode_t code = 0;
        bool shifted = false;
    };
    struct KeyboardMapping;
    X11Connection* connection() { return connection_.connection(); }
    std::optional<std::string> whyNoInputLocked();
    bool fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0);
    // The key that makes `keysym`, or a key code lent to it; a lent code is never one of `inUse`.
    std::optional<KeyStroke> strokeFor(std::uint32_t keysym, const std::vector<xcb_keycode_t>& inUse = {});
    std::optional<xcb_keycode_t> codeToLend(const KeyboardMapping& mapping, const std::vector<xcb_keycode_t>& inUse) const;
    void lend(X11Connection& x, xcb_keycode_t code, std::uint32_t keysym, int perCode);
    bool postKey(const KeyStroke& stroke, std::vector<std::uint32_t> modifiers, bool down);
    bool postText(const std::u16string& text, bool down);
    std::vector<std::uint32_t> modifierKeysyms(std::uint64_t flags) const;

    std::mutex mutex_;
    X11ConnectionHolder connection_;
    std::vector<std::pair<xcb_keycode_t, std::uint32_t>> lent_; // code and key symbol, oldest first
};

} // namespace velotrine
