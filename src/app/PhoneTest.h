// The quick phone test: the observable model of one run, and the test that proves the AI can use the phone.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ChangeSignal.h"
#include "platform/image/Image.h"

namespace velotrine {

class AppState;

class PhoneTest {
public:
    enum class Mark { running, ok, failed, warning };

    struct Line {
        int id = 0; // its index in `lines`
        std::string title;
        Mark mark = Mark::running;
        std::optional<std::string> detail;
        friend bool operator==(const Line&, const Line&) = default;
    };

    PhoneTest() = default;
    PhoneTest(const PhoneTest&) = delete;
    PhoneTest& operator=(const PhoneTest&) = delete;

    // Every assignment to a field below notifies; used on the main thread only.
    ChangeSignal changed;
    Observed<std::vector<Line>> lines{changed};            // one a step, in the order the steps ran
    Observed<bool> running{changed};                      // a test is under way
    Observed<SharedImage> image{changed};                 // the last phone picture the test took
    Observed<std::optional<bool>> passed{changed};        // nothing while running or before the first run
    Observed<std::optional<std::string>> summary{changed}; // one sentence for the owner under the lines

    // Runs one test on the phone of `state` (main thread). It returns at once; the lines, the
    // picture and the result change on the main thread as the test goes on. Nothing happens while
    // a test runs already.
    void run(AppState& state);
    // The AssistiveTouch check of the checklist: moves the pointer and watches for it. `done`
    // gets, on the main thread, whether it was seen, or nothing when the check could not run.
    void checkPointer(AppState& state, std::function<void(std::optional<bool>)> done);

    // Whether these recognised lines show the iPhone's Settings app, not Spotlight's results.
    static bool looksLikeSettings(const std::vector<std::string>& lines);
    static const std::array<const char*, 18> settingsWords;
    static const std::array<const char*, 4> spotlightWords;

    // "running", "ok", "failed" or "warning", as the test's log line writes it.
    static const char* name(Mark mark);

private:
    // Work that finishes on the main thread holds this weakly and does nothing once the model is
    // gone. The state a test runs on is the one that owns the model, so it is gone no sooner.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace velotrine
