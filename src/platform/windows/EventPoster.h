// Synthetic mouse and keyboard input, posted as if it came from the devices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velotrine {

// Positions are global screen points, origin at the top-left of the main display.
struct MouseEvent {
    enum class Type { moved, leftDown, leftUp, leftDragged };
    Type type = Type::moved;
    double x = 0;
    double y = 0;
    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// Modifier flags of a key event.
namespace KeyFlags {
constexpr std::uint64_t command = 0x100000;
constexpr std::uint64_t shift = 0x20000;
constexpr std::uint64_t option = 0x80000;
constexpr std::uint64_t control = 0x40000;
} // namespace KeyFlags

// A key going down or up. `text`, when not empty, is the character typed (UTF-16 code units)
// and takes the place of the key's own meaning.
struct KeyEvent {
    bool down = true;
    std::uint16_t virtualKey = 0;
    std::uint64_t flags = 0;
    std::u16string text;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class EventPoster {
public:
    virtual ~EventPoster() = default;
    // Whether this process may post input events at all.
    virtual bool trusted() = 0;
    // Why no event can reach anything, in the system's own terms (no display to post to);
    // nothing when events can be posted.
    virtual std::optional<std::string> whyNoInput() = 0;
    // False when the event could not be made or posted.
    virtual bool post(const MouseEvent& event) = 0;
    virtual bool post(const KeyEvent& event) = 0;
    // Gives back what typing borrowed from the system (key codes lent to characters that no key
    // makes). Called once a run of typing is over rather than after each key, so that the
    // programs the keys went to have read them by then.
    virtual void restoreKeyboard() = 0;

    // The backend of this process: the simulated one when VELOTRINE_PLATFORM is "sim".
    static EventPoster& shared();
};

} // namespace velotrine
