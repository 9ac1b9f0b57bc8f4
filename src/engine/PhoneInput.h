// The gestures and keystrokes that can be played on one phone through its Bluetooth host.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Keymap.h"

namespace velotrine {

class PhoneInput {
public:
    using Point = std::pair<double, double>; // fractions of the screen from its top-left corner

    virtual ~PhoneInput() = default;
    // Each call returns once its last report has been handed to the peripheral. Refusals (a
    // number out of range) throw the input driver's own Input::InputError before anything is sent;
    // the calling thread's stop condition may end one part way (Input::InputError stopped), with
    // nothing left held.
    virtual void tap(double x, double y, double hold) = 0;
    virtual void swipe(Point from, Point to, double duration) = 0;
    virtual void move(double x, double y) = 0;
    // The pointer put there with no pause after it, for a caller that waits for the phone's screen
    // to show it there before anything else is sent (the payment gate's park); by default a move.
    virtual void place(double x, double y) { move(x, y); }
    // The pointer sent to (x, y) ahead of a tap or swipe that will start there, returning at once:
    // the report and the rest a tap takes before its press pass while the caller does something
    // else, and the tap then presses at once. By default nothing: the tap sends its own report.
    virtual void approach([[maybe_unused]] double x, [[maybe_unused]] double y) {}
    virtual void nudge(int dx, int dy, bool click) = 0;
    // Text and keys arrive as the strokes Input::typed and Input::keyPress made of them.
    virtual void type(const std::vector<Keymap::Stroke>& strokes) = 0;
    virtual void key(Keymap::Stroke stroke) = 0;
    virtual void consumer(std::uint16_t usage) = 0;
    // Where this driver's last absolute pointer report put the pointer (clamped to the screen),
    // counting an approach not yet sent; nothing before the first one, and after a relative movement.
    virtual std::optional<Point> position() = 0;
};

} // namespace velotrine
