// The input driver of one phone: taps, swipes, pointer moves, nudges, typing and keys as timed HID reports.
#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/PhoneInput.h"
#include "engine/ReportID.h"
#include "util/Clock.h"
#include "util/SerialQueue.h"
#include "util/StopCondition.h"
#include "util/UUID.h"
#include "util/WaitingClient.h"

namespace velotrine {

class HIDPeripheral;

class Input final : public PhoneInput {
public:
    // An action the driver refuses; its text is what the caller shows.
    class InputError final : public std::exception {
    public:
        enum class Kind {
            untypeable,   // a character with no key on a US keyboard
            unknownKey,   // a key or modifier name that names nothing
            invalidValue, // a coordinate, time or distance that is not finite or not in range
            clientLeft,   // the request's client went away before the action's turn came
            stopped,      // the thread's stop condition ended the action part way
        };
        static InputError untypeable(std::string character);
        static InputError unknownKey(std::string name);
        static InputError invalidValue(std::string text);
        static InputError clientLeft(std::string action);
        static InputError stopped(std::string action);

        Kind kind() const noexcept { return kind_; }
        // The character, the name as the caller wrote it, or the refusal's text.
        const std::string& payload() const noexcept { return payload_; }
        const std::string& text() const noexcept { return text_; }
        const char* what() const noexcept override { return text_.c_str(); }

    private:
        InputError(Kind kind, std::string payload, std::string text);
        Kind kind_;
        std::string payload_;
        std::string text_;
    };

    // Sends through `HIDPeripheral::shared()` and waits in real time.
    explicit Input(const UUID& host);
    Input(const UUID& host, HIDPeripheral& hid, Sleeper& sleeper);
    // Waits for an approach still on its way.
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    const UUID& host() const { return host_; }

    // Every operation plays its whole sequence on this host's queue and returns when its last pause
    // has passed; gestures for one host never interleave, gestures for different hosts run side by side.
    // Coordinates are fractions of the screen (0 left and top, 1 right and bottom), clamped to it.
    // Refusals throw InputError before anything is sent. An action whose turn comes after the
    // thread's waiting client has gone is dropped, logged, and throws InputError (clientLeft).
    // The calling thread's stop condition is asked before every report: once it is reached the
    // action sends no further report, releases the keys and buttons it holds, is logged, and
    // throws InputError (stopped).
    void tap(double x, double y, double hold) override;
    void tap(double x, double y) { tap(x, y, defaultHold); }
    void swipe(Point from, Point to, double duration) override;
    void move(double x, double y) override;
    void place(double x, double y) override;
    // Queued behind what plays now and not waited for: one pointer report to (x, y) and the rest a
    // tap takes before its press, after which the pointer rests there. A tap, or a swipe, from that
    // point presses at once, as long as nothing else was sent in between. It is the caller's own
    // move: neither the stop condition nor the waiting client applies, and a failure is logged.
    void approach(double x, double y) override;
    void nudge(int dx, int dy, bool click) override;
    void type(const std::vector<Keymap::Stroke>& strokes) override;
    void key(Keymap::Stroke stroke) override;
    void consumer(std::uint16_t usage) override;
    std::optional<Point> position() override;

    // The strokes that type the text, one per user-perceived character; throws InputError
    // (untypeable) at the first character a US keyboard has no key for.
    static std::vector<Keymap::Stroke> typed(const std::string& text);
    // The stroke of a key name (a name of Keymap::named, else a single character's key without
    // its Shift) with the named modifiers; throws InputError (unknownKey) for a name that names
    // nothing, the key's name looked up before the modifiers.
    static Keymap::Stroke keyPress(const std::string& name, const std::vector<std::string>& modifiers);

    static constexpr double defaultHold = 0.08;
    // The longest hold or swipe the driver plays, in seconds.
    static constexpr double longestPause = 60;
    // The largest nudge on either axis, in pointer units.
    static constexpr int largestNudge = 32767;

private:
    // What the phone holds down because of the reports sent so far.
    struct Held {
        bool keyboard = false; // a key or a modifier
        bool mouse = false;    // a mouse button
        bool consumer = false; // a consumer-control button such as Home
    };
    // Thrown on the queue when the stop condition is reached before a report.
    struct Stopped {};
    // A point as the pointer report carries it.
    using Spot = std::pair<std::uint16_t, std::uint16_t>;

    template <typename Work>
    void play(const char* action, Work&& work) {
        const WaitingClient client = WaitingClient::current();
        const StopCondition stop = StopCondition::current();
        queue_.sync([&] {
            if (client.hasLeft()) drop(action);
            stop_ = stop;
            try {
                work();
            } catch (const Stopped&) {
                stop_ = StopCondition();
                halt(action);
            }
            stop_ = StopCondition();
        });
    }
    [[noreturn]] void drop(const char* action);
    [[noreturn]] void halt(const char* action);
    void send(ReportID id, const std::vector<std::uint8_t>& report);
    void pointer(double x, double y);
    // A pointer report to (x, y) and the rest before a press there, unless an approach left the pointer resting there.
    void arrive(double x, double y);
    void press(Keymap::Stroke stroke);
    void pause(double seconds);
    void sendMouse(std::uint8_t button, std::int8_t dx, std::int8_t dy);
    void sendKeyboard(std::uint8_t modifiers, std::uint8_t usage);
    void sendConsumer(std::uint16_t usage);

    const UUID host_;
    SerialQueue queue_;
    HIDPeripheral& hid_;
    Sleeper& sleeper_;
    std::uint8_t buttons_ = 0; // on queue_
    Held held_;                // on queue_
    StopCondition stop_;       // on queue_: the condition of the sequence playing
    std::optional<Spot> restingAt_; // on queue_: where an approach left the pointer, until the next report is sent
    const double step_ = 0.03;
    std::mutex positionMutex_; // guards the three below; position_ is written on queue_ as reports are sent
    std::optional<Point> position_;
    int approachesAhead_ = 0;  // approaches queued and not yet played
    Point approachedTo_;       // the last one's point
};

} // namespace velotrine
