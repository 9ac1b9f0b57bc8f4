// Whether the system lets the helper program inside the app bundle run: a quick judgement and a trial run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/defaults/Defaults.h"
#include "util/Clock.h"

namespace velotrine::HelperCheck {

class State {
public:
    enum class Kind {
        failed,        // the helper ran but did not answer as expected; the message says what it did
        ready,         // the system lets the helper run
        needsApproval, // the app bundle is quarantined and the owner has not approved it yet
        blocked,       // the helper did not answer in time, or a signal ended it
        missing,       // the helper file is absent or not executable
    };

    constexpr State(Kind kind) : kind_(kind) {} // NOLINT: every kind but `failed` is a state by itself
    static State failed(std::string message) { return State(Kind::failed, std::move(message)); }

    Kind kind() const { return kind_; }
    // What a `failed` helper did; empty for the other kinds.
    const std::string& message() const { return message_; }
    // "ready", "needsApproval", "blocked", "missing", or failed("…") with the message as a debug string.
    std::string text() const;

    friend bool operator==(const State&, const State&) = default;

private:
    State(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
    Kind kind_;
    std::string message_;
};

// The helper's place and the setting that remembers a good run; `standard()` is the running app's.
struct Setup {
    std::string bundlePath;
    Defaults& defaults;
    std::string version;
    static Setup standard();
    // The helper the AI apps launch: bundle + "/Contents/MacOS/velotrine".
    std::string helperPath() const;
    // The user default "helperRan": version + "|" + bundle, stored after a good trial run.
    std::string ranMark() const { return version + "|" + bundlePath; }
};

inline constexpr const char* ranKey = "helperRan";
// The settings pane where the system offers to allow a blocked program.
inline constexpr const char* privacySettingsURL = "x-apple.systempreferences:com.apple.preference.security?General";

// The running app's helper.
std::string path();

// The first ";"-separated field of a quarantine value read as a hexadecimal 32-bit number.
std::optional<std::uint32_t> parseFlags(std::string_view value);
// The flags of the quarantine mark on the file or folder, or nothing when it has none (or an unreadable one).
std::optional<std::uint32_t> quarantineFlags(const std::string& path);
// Flags present with the bit 0x40 (approved by the owner) clear.
bool needsApproval(std::optional<std::uint32_t> bundleFlags);

// The quick judgement; it runs nothing.
State state();
State state(const Setup& setup);

// Starts the helper once with "--version" and waits up to `timeout` seconds; a helper still
// running then is told to end (and killed a second later) and counts as blocked. Blocks its caller.
State run(double timeout = 8);
State run(const Setup& setup, double timeout, const Clock& clock = SystemClock::shared());

// "--helper-check": prints "state: " and the quick state, and with `trialRun` "run: " and the
// trial run's outcome, one line each; the exit status, 0 whatever the states.
int command(bool trialRun);

} // namespace velotrine::HelperCheck
