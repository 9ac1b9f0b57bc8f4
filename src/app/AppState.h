// The app's one observable state: what the engine reports, the permissions, the owner's setup progress
// and choices, the AI-app links, and everything the menu and the setup window show.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ChangeSignal.h"
#include "app/ChecklistItem.h"
#include "app/Fix.h"
#include "app/HelperCheck.h"
#include "app/Notice.h"
#include "app/PhoneScreen.h"
#include "app/PhoneTest.h"
#include "connect/AIConnect.h"
#include "platform/defaults/Defaults.h"
#include "util/Clock.h"

namespace velotrine {

struct AppServices;

// Read and written on the main thread only. Every assignment to an `Observed` field notifies
// `changed`, also when the value stays the same; views connect to it and read what they show
// afresh. The other members notify nobody.
class AppState {
    // First, so that the fields below can be initialised from them.
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<Defaults> ownDefaults_; // a demo's own store
    Defaults& defaults_;
    bool demo_ = false;

public:
    // The owner's choice of screen source, stored as "cable" or "airplay".
    enum class Link { cable, airplay };
    enum class Perm { unknown, granted, denied, notAsked };
    // The screen source that delivers frames now.
    enum class Source { usb, airplay, none };
    enum class PointerCheckState { idle, running, seen, notSeen, couldNotRun };
    // What the menu-bar icon shows.
    enum class Health { setup, ready, attention, paused };

    // One device of the engine's "/status": a USB-captured screen, with or without its Bluetooth host.
    struct Phone {
        std::string id;
        std::string name;
        bool bluetooth = false;
        std::optional<int> width;
        std::optional<int> height;
        std::optional<double> frameAge; // seconds since its newest frame
        friend bool operator==(const Phone&, const Phone&) = default;
    };

    // The raw value of a link, and the link of a raw value (exact, case-sensitive).
    static const char* rawValue(Link link);
    static std::optional<Link> link(std::string_view raw);

    // The live state of the process; created on first use, never destroyed.
    static AppState& shared();
    // A state over these services whose persisted settings live in `defaults`. It reads them now
    // and starts nothing: polling begins with startPolling().
    AppState(const AppServices& services, Defaults& defaults);
    // A faked state for the self test and the snapshot renderer (`demo` is true): it never polls,
    // never asks the owner anything, and keeps its settings, the payment switch included, in a
    // store of its own, so nothing it is given reaches the owner's settings.
    static std::unique_ptr<AppState> makeDemo();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    ChangeSignal changed;

    // Mirrored from the engine's "/status".
    Observed<bool> engineUp{changed};
    Observed<std::string> engineOwner{changed, "Velotrine"}; // "app" of the answer; "Pocket Run" without one
    Observed<std::optional<std::string>> engineVersion{changed};
    Observed<std::string> bluetoothState{changed, "starting"};
    Observed<std::vector<Phone>> phones{changed};
    Observed<std::vector<std::string>> hosts{changed}; // connected Bluetooth hosts
    Observed<std::vector<std::string>> unmatchedHosts{changed};
    // Mirrored from the AirPlay frame server's "/status".
    Observed<bool> airplayUp{changed};
    Observed<std::optional<std::string>> airplayWindow{changed}; // owner of the captured window
    Observed<int> airplayCandidates{changed};
    Observed<std::optional<bool>> airplayReceiverOn{changed}; // nothing: can't tell
    // This app's permissions.
    Observed<Perm> bluetoothPerm{changed, Perm::unknown};
    Observed<Perm> cameraPerm{changed, Perm::unknown}; // the USB screen arrives as a video device
    Observed<Perm> screenPerm{changed, Perm::unknown}; // to capture the AirPlay window
    Observed<bool> bluetoothRequested{changed};
    // The owner's setup and choices; the persisted ones write themselves through at once.
    Observed<Link> linkChoice;       // "link"
    Observed<bool> assistiveTouchOn; // "assistiveTouch"
    Observed<bool> setupDone;        // "setupDone"
    Observed<int> step;              // "step": 0 the overview, 1 to 6 the steps
    Observed<bool> paused;           // mirror of the pause switch "paused"; change it with setPaused
    Observed<bool> launchAtLogin;    // as the system reports the login item
    Observed<bool> askBeforePayments; // mirror of the payment switch; change it with setAskBeforePayments
    // The AI apps and the helper.
    Observed<std::optional<std::string>> claudePath{changed};
    Observed<AIConnect::Link> claudeCodeLink{changed, AIConnect::Link::missing()};
    Observed<AIConnect::Link> claudeDesktopLink{changed, AIConnect::Link::missing()};
    Observed<AIConnect::Link> codexLink{changed, AIConnect::Link::missing()};
    Observed<bool> claudeDesktopInstalled{changed};
    Observed<bool> codexInstalled{changed};
    Observed<HelperCheck::State> helper{changed, HelperCheck::State::Kind::ready};
    // The phone.
    Observed<std::vector<std::string>> usbPlugged{changed}; // iPhones plugged in over USB
    Observed<PhoneScreen> screenState{changed, PhoneScreen::unknown};
    Observed<bool> testPassed; // "testPassed"
    PhoneTest test;            // the quick phone test this state owns; it notifies on its own
    Observed<bool> windowVisible{changed}; // the setup window is open (the application sets it)
    Observed<bool> lastHealthyKnown; // "phoneWorked": a connected phone with a working screen was seen once
    Observed<std::optional<std::string>> moveError{changed};
    Observed<PointerCheckState> pointerCheck{changed, PointerCheckState::idle};
    Observed<bool> helperChecking{changed};
    Observed<bool> openAtLoginChoice{changed, true};
    std::unique_ptr<PhoneTest> demoTest; // a faked test result the test page shows instead of `test`

    bool demo() const { return demo_; }
    // Refresh ticks so far (the first is 1), and whether a screen check is under way.
    int tick() const { return tick_; }
    bool checkingScreen() const { return checkingScreen_; }

    // The environment holds VELOTRINE_SNAPSHOT_DIR (any value); read once.
    static bool snapshotting();

    // Readiness, computed afresh on every read.
    std::optional<Phone> usbPhone() const;
    Source screenSource() const;
    bool usingOtherEngine() const;
    bool phoneConnected() const;
    bool anyBluetoothHost() const;
    std::string otherEngineName() const;
    std::string advertisedName() const;
    bool bluetoothReady() const;
    std::string bluetoothSummary() const;
    bool airplayReady() const;
    bool screenReady() const;
    bool aiConnected() const;
    bool claudeCodeAdded() const;
    bool claudeDesktopAdded() const;
    bool codexAdded() const;
    std::string macName() const;
    // The setup window is open on the pairing step, where the owner pairs a new phone.
    bool showsPairingStep() const;

    // The owner's two switches, each stored first: one that can't be stored keeps its old value in
    // the state, the menu and the health, records nothing, and the owner is told why in an alert.
    // Pausing makes the engine refuse actions from the next request on and stop one that plays.
    void setPaused(bool on);
    // Turning the payment switch off asks the owner first (not on a demo state).
    void setAskBeforePayments(bool on);
    // Registers or unregisters the login item, then reads back what the system reports.
    void setLaunchAtLogin(bool on);

    // Polling: a tick at once and then every 1.5 s (never on a demo state, and only once).
    void startPolling();
    void refresh();
    void refreshLinks();
    void checkScreen();
    // The JSON object at `url`, whatever the HTTP status; nothing without an answer or an object.
    // Blocks, so it runs off the main thread.
    static std::optional<Json> getJSON(const AppServices& services, const std::string& url, Seconds timeout = Seconds(1.5));

    // The setup checklist, the current problem, the health and the menu's headline.
    static const std::vector<std::string>& stepTitles();
    // "", "a", "a and b", "a, b and c".
    static std::string list(const std::vector<std::string>& names);
    bool stepDone(int step) const;
    std::optional<int> nextStep() const;
    bool setupComplete() const;
    bool phoneWasSetUp() const;
    ChecklistItem item(int step) const; // step 1 to 6
    std::vector<ChecklistItem> checklist() const;
    std::optional<Notice> notice() const;
    Health health() const;
    std::string headline() const;

    // Runs the fix; `show` gets the setup page to bring forward (by default nothing happens).
    void perform(const Fix& fix, const std::function<void(int page)>& show = {});
    // The AssistiveTouch pointer check, and one trial run of the helper; both return at once and
    // finish on the main thread.
    void checkAssistiveTouch();
    void runHelperCheck();

    // What the state runs on; tests give their own.
    const AppServices& services() const { return *services_; }
    Defaults& defaults() const { return defaults_; }

private:
    AppState(std::unique_ptr<AppServices> services, std::unique_ptr<Defaults> ownDefaults, Defaults& defaults, bool demo);
    // Writes one persisted setting through; a failure is logged, and its text returned.
    std::optional<std::string> store(const char* key, const Json& value);
    // Stores a switch the owner changed; when that fails the owner learns, under `title`, why the
    // change was not made and what therefore still holds. True when it was stored.
    bool storeSwitch(const char* key, bool on, const char* title, const char* stillHolds);
    // Runs `work` off the main thread with a copy of the services; the closure it returns runs on
    // the main thread, unless the state is gone by then.
    void offMain(std::function<std::function<void()>(const AppServices&)> work);
    void startStatusJob();
    void applyEngineStatus(const std::optional<Json>& answer, int pauseChangesAtStart);
    // Takes the pause switch this program's engine reports, and keeps the stored switch with it.
    void adoptEnginePause(bool on);
    void askAirPlayStatus();
    void applyAirPlayStatus(const std::optional<Json>& answer);
    HelperCheck::Setup helperSetup() const;

    // Counts the assignments to `paused`: a status answer to a poll that started before the
    // latest one must not undo it.
    int pauseChanges_ = 0;
    int tick_ = 0;
    bool checkingScreen_ = false;
    bool polling_ = false; // the refresh timer runs
    // Work that finishes on the main thread holds this weakly and does nothing once the state is gone.
    std::shared_ptr<AppState*> self_ = std::make_shared<AppState*>(this);
};

} // namespace velotrine
