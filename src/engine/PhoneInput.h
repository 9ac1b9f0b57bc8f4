// The gestures and keystrokes that can be played on one phone through its Bluetooth host.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velotrine {

class PhoneInput {
public:
    using Point = std::pair<double, double>; // fractions of the screen from its top-left corner

    virtual ~PhoneInput() = default;
    // Each call returns once its last report has been handed to the peripheral. Refusals (an
    // untypeable character, an unknown key, a number out of range) throw the input driver's own
    // Input::InputError before anything is sent; the calling thread's stop condition may end one
    // part way (Input::InputError stopped), with nothing left held.
    virtual void tap(double x, double y, double hold) = 0;
    virtual void swipe(Point from, Point to, double duration) = 0;
    virtual void move(double x, double y) = 0;
    virtual void nudge(int dx, int dy, bool click) = 0;
    virtual void type(const std::string& text) = 0;
    virtual void key(const std::string& name, const std::vector<std::string>& modifiers) = 0;
    virtual void consumer(std::uint16_t usage) = 0;
};

} // namespace velotrine
