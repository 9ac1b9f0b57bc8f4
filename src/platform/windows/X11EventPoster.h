// Synthetic input through the XTest extension.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/windows/EventPoster.h"
#include "platform/windows/X11Connection.h"

namespace velotrine {

// Key codes of the Mac keyboard are turned into X key symbols; typed characters find a key
// that produces them, or borrow a spare key code mapped to the character for the purpose.
// The Command flag is the Super key.
class X11EventPoster final : public EventPoster {
public:
    bool trusted() override;
    bool post(const MouseEvent& event) override;
    bool post(const KeyEvent& event) override;

private:
    struct KeyStroke {
        xcb_keycode_t code = 0;
        bool shifted = false;
    };
    X11Connection* connection() { return connection_.connection(); }
    bool fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0);
    std::optional<KeyStroke> strokeFor(std::uint32_t keysym);
    std::vector<std::uint32_t> modifierKeysyms(std::uint64_t flags) const;
    std::optional<KeyStroke> strokeForText(const std::u16string& text);

    std::mutex mutex_;
    X11ConnectionHolder connection_;
    std::size_t nextSpare_ = 0;
};

} // namespace velotrine
