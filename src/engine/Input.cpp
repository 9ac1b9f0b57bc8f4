// Report sequences of the input driver, each played whole on its host's queue.
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/HIDPeripheral.h"
#include "engine/HIDReportMap.h"
#include "engine/Keymap.h"
#include "log/Log.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

bool isFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

void checkCoordinates(std::initializer_list<double> values) {
    if (!isFinite(values)) throw Input::InputError::invalidValue("coordinates must be finite numbers");
}

void checkSeconds(double seconds, const char* name) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > Input::longestPause) {
        throw Input::InputError::invalidValue(fmt::format("{} must be a number of seconds from 0 to {}", name, Input::longestPause));
    }
}

std::uint16_t axis(double fraction) {
    const double scaled = std::round(fraction * HIDReportMap::absoluteMax);
    return static_cast<std::uint16_t>(std::clamp(scaled, 0.0, static_cast<double>(HIDReportMap::absoluteMax)));
}

// A point as the pointer report carries it.
std::pair<std::uint16_t, std::uint16_t> spotOf(double x, double y) { return {axis(x), axis(y)}; }

PhoneInput::Point onScreen(double x, double y) { return {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)}; }

} // namespace

Input::InputError::InputError(Kind kind, std::string payload, std::string text)
    : kind_(kind), payload_(std::move(payload)), text_(std::move(text)) {}

Input::InputError Input::InputError::untypeable(std::string character) {
    auto text = "cannot type " + Utf8::debugForm(character) + " with a US keyboard";
    return InputError(Kind::untypeable, std::move(character), std::move(text));
}

Input::InputError Input::InputError::unknownKey(std::string name) {
    auto text = "unknown key " + name;
    return InputError(Kind::unknownKey, std::move(name), std::move(text));
}

Input::InputError Input::InputError::invalidValue(std::string text) {
    return InputError(Kind::invalidValue, text, text);
}

Input::InputError Input::InputError::clientLeft(std::string action) {
    auto text = "the client closed the connection before the " + action + " began; nothing was played";
    return InputError(Kind::clientLeft, std::move(action), std::move(text));
}

Input::InputError Input::InputError::stopped(std::string action) {
    auto text = "the " + action + " was stopped before it ended";
    return InputError(Kind::stopped, std::move(action), std::move(text));
}

Input::Input(const UUID& host) : Input(host, HIDPeripheral::shared(), SystemClock::shared()) {}

Input::Input(const UUID& host, HIDPeripheral& hid, Sleeper& sleeper)
    : host_(host), queue_("pocket-run.input." + host.text()), hid_(hid), sleeper_(sleeper) {}

Input::~Input() {
    queue_.sync([] {});
}

void Input::pause(double seconds) { sleeper_.sleep(Seconds(seconds)); }

void Input::drop(const char* action) {
    log(fmt::format("input: {} for {} dropped: its client left before it began", action, host_.text()));
    throw InputError::clientLeft(action);
}

// Sends the releases first, so the phone is left with nothing held even if the log line fails.
void Input::halt(const char* action) {
    const bool released = held_.keyboard || held_.mouse || held_.consumer;
    if (held_.keyboard) hid_.send(ReportID::keyboard, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, host_);
    if (held_.mouse) hid_.send(ReportID::relativeMouse, {0x00, 0x00, 0x00, 0x00}, host_);
    if (held_.consumer) hid_.send(ReportID::consumer, {0x00, 0x00}, host_);
    held_ = Held{};
    buttons_ = 0;
    restingAt_.reset();
    if (released) pause(step_);
    log(fmt::format("input: {} for {} stopped part way{}", action, host_.text(), released ? "; what it held is released" : ""));
    throw InputError::stopped(action);
}

// Every report of every sequence passes here: the stop condition is asked before each one, and
// what the report leaves held down is noted for the releases.
void Input::send(ReportID id, const std::vector<std::uint8_t>& report) {
    if (stop_.reached()) throw Stopped{};
    hid_.send(id, report, host_);
    restingAt_.reset();
    const bool down = std::any_of(report.begin(), report.end(), [](std::uint8_t byte) { return byte != 0; });
    switch (id) {
    case ReportID::keyboard: held_.keyboard = down; break;
    case ReportID::absolutePointer:
    case ReportID::relativeMouse: held_.mouse = report.front() != 0; break;
    case ReportID::consumer: held_.consumer = down; break;
    }
}

void Input::pointer(double x, double y) {
    const auto [px, py] = spotOf(x, y);
    send(ReportID::absolutePointer, {buttons_, static_cast<std::uint8_t>(px & 0xFF), static_cast<std::uint8_t>(px >> 8),
                                     static_cast<std::uint8_t>(py & 0xFF), static_cast<std::uint8_t>(py >> 8)});
    std::lock_guard guard(positionMutex_);
    position_ = onScreen(x, y);
}

void Input::arrive(double x, double y) {
    if (restingAt_ == spotOf(x, y)) return;
    pointer(x, y);
    pause(2 * step_);
}

void Input::sendMouse(std::uint8_t button, std::int8_t dx, std::int8_t dy) {
    send(ReportID::relativeMouse, {button, static_cast<std::uint8_t>(dx), static_cast<std::uint8_t>(dy), 0x00});
}

void Input::sendKeyboard(std::uint8_t modifiers, std::uint8_t usage) {
    send(ReportID::keyboard, {modifiers, 0x00, usage, 0x00, 0x00, 0x00, 0x00, 0x00});
}

void Input::sendConsumer(std::uint16_t usage) {
    send(ReportID::consumer, {static_cast<std::uint8_t>(usage & 0xFF), static_cast<std::uint8_t>(usage >> 8)});
}

void Input::tap(double x, double y, double hold) {
    checkCoordinates({x, y});
    checkSeconds(hold, "hold");
    play("tap", [&] {
        arrive(x, y);
        buttons_ = 1;
        sendMouse(1, 0, 0);
        pause(hold);
        buttons_ = 0;
        sendMouse(0, 0, 0);
        pause(step_);
    });
}

void Input::swipe(Point from, Point to, double duration) {
    checkCoordinates({from.first, from.second, to.first, to.second});
    checkSeconds(duration, "duration");
    // The small allowance keeps a 0.3 s swipe at 10 steps although 0.3 / 0.03 falls just short of 10.
    const auto n = std::max<std::int64_t>(2, static_cast<std::int64_t>(duration / step_ + 1e-9));
    play("swipe", [&] {
        arrive(from.first, from.second);
        buttons_ = 1;
        sendMouse(1, 0, 0);
        pause(step_);
        for (std::int64_t i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(n);
            pointer(from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t);
            pause(duration / static_cast<double>(n));
        }
        buttons_ = 0;
        sendMouse(0, 0, 0);
        pause(step_);
    });
}

void Input::move(double x, double y) {
    checkCoordinates({x, y});
    play("move", [&] {
        pointer(x, y);
        pause(step_);
    });
}

void Input::place(double x, double y) {
    checkCoordinates({x, y});
    play("move", [&] { pointer(x, y); });
}

void Input::approach(double x, double y) {
    checkCoordinates({x, y});
    {
        std::lock_guard guard(positionMutex_);
        ++approachesAhead_;
        approachedTo_ = onScreen(x, y);
    }
    queue_.post([this, x, y] {
        try {
            pointer(x, y);
            pause(2 * step_);
            restingAt_ = spotOf(x, y);
        } catch (const std::exception& error) {
            log(fmt::format("input: approach for {} failed: {}", host_.text(), error.what()));
        }
        std::lock_guard guard(positionMutex_);
        --approachesAhead_;
    });
}

void Input::nudge(int dx, int dy, bool click) {
    if (dx < -largestNudge || dx > largestNudge || dy < -largestNudge || dy > largestNudge) {
        throw InputError::invalidValue(fmt::format("dx and dy must be whole numbers from -{0} to {0}", largestNudge));
    }
    if (dx == 0 && dy == 0 && !click) return;
    play("nudge", [&] {
        if (dx != 0 || dy != 0) {
            std::lock_guard guard(positionMutex_);
            position_.reset(); // the phone's pointer speed decides where a relative movement ends
        }
        while (dx != 0 || dy != 0) {
            const int cx = std::clamp(dx, -127, 127);
            const int cy = std::clamp(dy, -127, 127);
            sendMouse(0, static_cast<std::int8_t>(cx), static_cast<std::int8_t>(cy));
            dx -= cx;
            dy -= cy;
            pause(step_);
        }
        if (click) {
            sendMouse(1, 0, 0);
            pause(0.08);
            sendMouse(0, 0, 0);
            pause(step_);
        }
    });
}

std::vector<Keymap::Stroke> Input::typed(const std::string& text) {
    std::vector<Keymap::Stroke> strokes;
    for (const auto& character : Utf8::characters(text)) {
        auto stroke = Keymap::stroke(character);
        if (!stroke) throw InputError::untypeable(character);
        strokes.push_back(*stroke);
    }
    return strokes;
}

Keymap::Stroke Input::keyPress(const std::string& name, const std::vector<std::string>& modifiers) {
    Keymap::Stroke stroke;
    if (auto named = Keymap::named().find(Utf8::lowercased(name)); named != Keymap::named().end()) {
        stroke.code = named->second;
    } else {
        const auto characters = Utf8::characters(name);
        auto character = characters.size() == 1 ? Keymap::stroke(characters.front()) : std::nullopt;
        if (!character) throw InputError::unknownKey(name);
        stroke.code = character->code; // the key only: "A" presses the same key as "a"
    }
    for (const auto& modifier : modifiers) {
        auto bit = Keymap::modifiers().find(Utf8::lowercased(modifier));
        if (bit == Keymap::modifiers().end()) throw InputError::unknownKey(modifier);
        stroke.modifiers = static_cast<std::uint8_t>(stroke.modifiers | bit->second);
    }
    return stroke;
}

void Input::type(const std::vector<Keymap::Stroke>& strokes) {
    if (strokes.empty()) return;
    play("typing", [&] {
        for (const auto& stroke : strokes) press(stroke);
    });
}

void Input::key(Keymap::Stroke stroke) {
    play("key press", [&] { press(stroke); });
}

void Input::press(Keymap::Stroke stroke) {
    if (stroke.modifiers != 0) {
        sendKeyboard(stroke.modifiers, 0);
        pause(step_);
    }
    sendKeyboard(stroke.modifiers, stroke.code);
    pause(step_);
    sendKeyboard(stroke.modifiers, 0);
    pause(step_);
    if (stroke.modifiers != 0) {
        sendKeyboard(0, 0);
        pause(step_);
    }
}

std::optional<PhoneInput::Point> Input::position() {
    std::lock_guard guard(positionMutex_);
    if (approachesAhead_ > 0) return approachedTo_;
    return position_;
}

void Input::consumer(std::uint16_t usage) {
    play("consumer key", [&] {
        sendConsumer(usage);
        pause(0.08);
        sendConsumer(0);
        pause(step_);
    });
}

} // namespace velotrine
