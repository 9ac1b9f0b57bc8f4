// The quick phone test. It drives the phone only through the engine's HTTP API, as an AI does, so the
// pause switch and the payment gate apply to it too. The steps run off the main thread, one after
// another; every change of the model and of the state is handed to the main thread in order.
#include "app/PhoneTest.h"

#include <utility>

#include "app/AppServices.h"
#include "app/AppState.h"
#include "app/PointerCheck.h"
#include "app/TryIt.h"
#include "log/Log.h"
#include "util/MainQueue.h"

namespace velotrine {

namespace {

using Mark = PhoneTest::Mark;

const char* const nothingDone = "Nothing was done on the iPhone.";

struct PointerResult {
    bool seen = false;
    std::optional<std::string> error;
};

// What the test and the pointer check do on the phone, with the pauses that let it settle.
class PhoneProbe {
public:
    explicit PhoneProbe(const AppServices& services) : services_(services), phone_(services_) {}
    PhoneProbe(const PhoneProbe&) = delete;
    PhoneProbe& operator=(const PhoneProbe&) = delete;

    const TryIt& phone() const { return phone_; }
    void pause(double seconds) const { services_.sleeper->sleep(Seconds(seconds)); }

    // Home, then Command-H; the first error, or nothing.
    std::optional<std::string> home() const {
        if (auto error = phone_.act("/home")) return error;
        pause(0.4);
        return phone_.act("/key", Json{{"key", "h"}, {"modifiers", {"cmd"}}});
    }

    // Moves the pointer from a to b and watches the frames, twice at most.
    PointerResult pointerShows(bool airplay) const {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (auto error = moveTo(PointerCheck::a)) return {false, error};
            pause(0.8);
            const auto before = thumbnail(airplay);
            moveTo(PointerCheck::b); // a failed move here shows as a pointer that did not move
            pause(0.8);
            const auto after = thumbnail(airplay);
            if (before && after && PointerCheck::pointerMoved(*before, *after)) return {true, std::nullopt};
        }
        return {false, std::nullopt};
    }

private:
    std::optional<std::string> moveTo(PointerCheck::Point point) const {
        return phone_.act("/move", Json{{"x", point.x}, {"y", point.y}, {"fraction", true}});
    }

    std::optional<std::vector<std::uint8_t>> thumbnail(bool airplay) const {
        try {
            return PointerCheck::gray(*phone_.frame(airplay, 900, TryIt::Reading::none).cg);
        } catch (const TryIt::TryError&) {
            return std::nullopt;
        }
    }

    const AppServices services_;
    const TryIt phone_;
};

// One run of the test; `lines_` mirrors the model's lines for the indices and the log line. The
// closures it hands to the main thread reach the model and the state, never the run itself.
class QuickTest {
public:
    struct Start {
        bool paused = false;
        bool preferAirPlay = false;
    };

    QuickTest(const AppServices& services, PhoneTest& test, AppState& state, std::weak_ptr<int> alive, Start start)
        : probe_(services), main_(*services.main), test_(test), state_(state), alive_(std::move(alive)), start_(start) {}

    void run() {
        if (start_.paused) {
            // Nothing reaches the engine: the owner turned control off.
            end(begin("Control is on"), Mark::failed, "Control is paused. Turn it back on in the Velotrine menu, then test again.");
            finish(false, nothingDone);
            return;
        }
        const auto screen = look();
        if (!screen) return;
        if (!pressHome()) return;
        const auto pointer = movePointer();
        if (!pointer) return;
        const auto settings = openSettings();
        if (!settings) return;
        backHome();
        summarise(*settings, *pointer);
    }

private:
    // Each step answers nothing when it has ended the test.
    std::optional<bool> look() {
        const int line = begin("See the iPhone's screen");
        TryIt::Frame frame;
        try {
            frame = probe_.phone().frame(start_.preferAirPlay);
        } catch (const TryIt::TryError& error) {
            end(line, Mark::failed, error.message());
            finish(false, "Velotrine can't see the iPhone yet, so nothing was done on it.");
            return std::nullopt;
        }
        const PhoneScreen screen = frame.screen();
        onMain([test = &test_, state = &state_, picture = frame.cg, screen] {
            test->image = picture;
            state->screenState = screen;
        });
        if (screen == PhoneScreen::off) {
            end(line, Mark::failed, "The screen is off. Press the iPhone's side button and unlock it, then test again.");
            finish(false, nothingDone);
            return std::nullopt;
        }
        if (screen == PhoneScreen::locked) {
            end(line, Mark::failed, "The iPhone is locked. Unlock it, then test again. Your AI can't unlock it for you.");
            finish(false, nothingDone);
            return std::nullopt;
        }
        std::string detail = frame.source;
        if (!frame.ocr.empty()) {
            detail += ". It can read: ";
            for (std::size_t i = 0; i < frame.ocr.size() && i < 4; ++i) detail += (i ? ", " : "") + frame.ocr[i];
        }
        end(line, Mark::ok, detail);
        return true;
    }

    bool pressHome() {
        const int line = begin("Press Home");
        if (auto error = probe_.home()) {
            end(line, Mark::failed, *error);
            finish(false, "The iPhone didn't get the key press, so the test stopped here.");
            return false;
        }
        end(line, Mark::ok, std::nullopt);
        probe_.pause(1.2);
        return true;
    }

    std::optional<bool> movePointer() {
        const int line = begin("Move the pointer");
        const PointerResult pointer = probe_.pointerShows(start_.preferAirPlay);
        if (pointer.error) {
            end(line, Mark::failed, *pointer.error);
            finish(false, "The pointer couldn't be moved, so the test stopped here.");
            return std::nullopt;
        }
        if (pointer.seen) {
            onMain([state = &state_] { state->assistiveTouchOn = true; });
            end(line, Mark::ok, "AssistiveTouch is on");
        } else {
            end(line, Mark::warning,
                "The pointer didn't show up, so taps won't work. On the iPhone, turn on Settings \u203A Accessibility "
                "\u203A Touch \u203A AssistiveTouch.");
        }
        return pointer.seen;
    }

    std::optional<bool> openSettings() {
        const int line = begin("Open Settings by typing");
        const std::pair<const char*, Json> typing[] = {
            {"/key", Json{{"key", "space"}, {"modifiers", {"cmd"}}}},
            {"/type", Json{{"text", "Settings"}}},
            {"/key", Json{{"key", "enter"}}},
        };
        const double pauses[] = {0.9, 1.0, 2.0};
        for (std::size_t i = 0; i < std::size(typing); ++i) {
            if (auto error = probe_.phone().act(typing[i].first, typing[i].second)) {
                end(line, Mark::failed, *error);
                finish(false, "Typing didn't reach the iPhone.");
                return std::nullopt;
            }
            probe_.pause(pauses[i]);
        }
        bool opened = false;
        try {
            const TryIt::Frame frame = probe_.phone().frame(start_.preferAirPlay);
            onMain([test = &test_, picture = frame.cg] { test->image = picture; });
            opened = PhoneTest::looksLikeSettings(frame.ocr);
        } catch (const TryIt::TryError&) {
        }
        if (opened) {
            end(line, Mark::ok, std::nullopt);
        } else {
            end(line, Mark::failed,
                "Settings didn't open. If the iPhone shows a search screen with the wrong letters, set Settings \u203A "
                "General \u203A Keyboard \u203A Hardware Keyboard to U.S. and test again.");
        }
        return opened;
    }

    void backHome() {
        const int line = begin("Back to the Home screen");
        if (auto error = probe_.home()) end(line, Mark::warning, *error);
        else end(line, Mark::ok, std::nullopt);
    }

    void summarise(bool settingsOpened, bool pointerSeen) {
        if (settingsOpened && pointerSeen)
            finish(true, "Everything works. Ask your AI something like \u201COpen Settings on my iPhone and tell me which "
                         "iOS version it has.\u201D");
        else if (settingsOpened)
            finish(false, "Typing works, but taps won't until AssistiveTouch is on.");
        else
            finish(false, "Some of it didn't work yet. Fix the part marked above and test again.");
    }

    int begin(const std::string& title) {
        const int id = static_cast<int>(lines_.size());
        lines_.push_back({id, title, Mark::running, std::nullopt});
        publishLines();
        return id;
    }

    void end(int line, Mark mark, std::optional<std::string> detail) {
        lines_[static_cast<std::size_t>(line)].mark = mark;
        lines_[static_cast<std::size_t>(line)].detail = std::move(detail);
        publishLines();
    }

    void finish(bool ok, std::string summary) {
        std::string logLine = std::string("test: ") + (ok ? "passed" : "failed") + ": ";
        for (std::size_t i = 0; i < lines_.size(); ++i)
            logLine += (i ? ", " : "") + lines_[i].title + "=" + PhoneTest::name(lines_[i].mark);
        log(logLine);
        onMain([test = &test_, state = &state_, ok, summary = std::move(summary)] {
            test->passed = ok;
            test->summary = summary;
            test->running = false;
            state->testPassed = ok;
        });
    }

    void publishLines() {
        onMain([test = &test_, lines = lines_] { test->lines = lines; });
    }

    // The model and the state outlive the closures that reach them.
    void onMain(std::function<void()> change) {
        main_.post([alive = alive_, change = std::move(change)] {
            if (alive.lock()) change();
        });
    }

    const PhoneProbe probe_;
    MainQueue& main_;
    PhoneTest& test_;
    AppState& state_;
    std::weak_ptr<int> alive_;
    const Start start_;
    std::vector<PhoneTest::Line> lines_;
};

} // namespace

const char* PhoneTest::name(Mark mark) {
    switch (mark) {
    case Mark::running: return "running";
    case Mark::ok: return "ok";
    case Mark::failed: return "failed";
    case Mark::warning: break;
    }
    return "warning";
}

void PhoneTest::run(AppState& state) {
    if (running()) return;
    running = true;
    passed = std::nullopt;
    summary = std::nullopt;
    lines = {};
    image = nullptr;
    const AppState::Source source = state.screenSource();
    const QuickTest::Start start{
        state.paused(),
        source == AppState::Source::airplay || (source == AppState::Source::none && state.linkChoice() == AppState::Link::airplay)};
    const AppServices& services = state.services();
    services.background([services, this, &state, alive = std::weak_ptr<int>(alive_), start] {
        QuickTest(services, *this, state, alive, start).run();
    });
}

void PhoneTest::checkPointer(AppState& state, std::function<void(std::optional<bool>)> done) {
    const AppState::Source source = state.screenSource();
    if (source == AppState::Source::none || state.paused()) {
        done(std::nullopt);
        return;
    }
    const AppServices& services = state.services();
    services.background([services, alive = std::weak_ptr<int>(alive_), airplay = source == AppState::Source::airplay,
                         done = std::move(done)] {
        const PointerResult pointer = PhoneProbe(services).pointerShows(airplay);
        const std::optional<bool> seen = pointer.error ? std::nullopt : std::optional<bool>(pointer.seen);
        services.main->post([alive, done, seen] {
            if (alive.lock()) done(seen);
        });
    });
}

} // namespace velotrine
