// The refresh loop: a tick every 1.5 s on the main thread reads the permissions and the engine's
// status, and runs the slower checks on their ticks. Network and process work runs off the main
// thread and hands its results back to it.
#include "app/AppServices.h"
#include "app/AppState.h"
#include "app/EngineHost.h"
#include "app/EngineStatus.h"
#include "app/TryIt.h"
#include "connect/AIApps.h"
#include "connect/ClaudeDesktopSettings.h"
#include "connect/CodexSettings.h"
#include "engine/AppInfo.h"
#include "payments/PaymentGate.h"
#include "platform/system/LoginItem.h"
#include "platform/system/Permissions.h"
#include "util/JsonReader.h"
#include "util/MainQueue.h"

namespace velotrine {

namespace {

constexpr Seconds tickInterval{1.5};
constexpr Seconds engineTimeout{1.5};
constexpr Seconds airplayTimeout{4};
// A USB screen whose newest frame is older than this has gone dark.
constexpr double staleFrameSeconds = 6.0;

AppState::Perm permOf(Permissions::Status status) {
    switch (status) {
    case Permissions::Status::notDetermined: return AppState::Perm::notAsked;
    case Permissions::Status::restricted:
    case Permissions::Status::denied: return AppState::Perm::denied;
    case Permissions::Status::granted: return AppState::Perm::granted;
    case Permissions::Status::unknown: break;
    }
    return AppState::Perm::unknown;
}

// The engine's "/status" answer. A program that holds the engine port but is no engine answers
// with no status object; it answers all the same, as the program the engine host found there, so
// that the owner is shown what holds the port instead of an engine that is "starting" for ever.
std::optional<Json> engineAnswer(const AppServices& services, const std::string& url,
                                 const std::optional<std::string>& otherProgram) {
    const auto result = services.get(url, engineTimeout);
    if (!result.response) return std::nullopt;
    if (auto status = JsonReader::object(result.response->body)) return status;
    if (otherProgram) return Json{{"app", *otherProgram}};
    return std::nullopt;
}

} // namespace

void AppState::offMain(std::function<std::function<void()>(const AppServices&)> work) {
    const std::weak_ptr<AppState*> alive = self_;
    services_->background([services = *services_, work = std::move(work), alive] {
        auto done = work(services);
        services.main->post([alive, done = std::move(done)] {
            if (alive.lock()) done();
        });
    });
}

std::optional<Json> AppState::getJSON(const AppServices& services, const std::string& url, Seconds timeout) {
    const auto result = services.get(url, timeout);
    if (!result.response) return std::nullopt;
    return JsonReader::object(result.response->body);
}

HelperCheck::Setup AppState::helperSetup() const { return {services_->bundlePath, defaults_, AppInfo::version()}; }

void AppState::startPolling() {
    if (demo_ || polling_) return;
    polling_ = true;
    refresh();
    const std::weak_ptr<AppState*> alive = self_;
    services_->main->every(tickInterval, [alive] {
        if (auto state = alive.lock()) (*state)->refresh();
    });
    offMain([this](const AppServices& services) {
        auto found = services.findClaude();
        return [this, found] { claudePath = found; };
    });
}

void AppState::refresh() {
    if (demo_) return;
    ++tick_;
    bluetoothPerm = permOf(services_->permissions->bluetooth());
    cameraPerm = permOf(services_->permissions->camera());
    screenPerm = permOf(services_->permissions->screenRecording());
    if (bluetoothPerm() == Perm::granted) services_->engine->startBluetooth();
    if (cameraPerm() == Perm::granted) services_->engine->startScreens();
    if (askBeforePayments() != PaymentGate::isOn(defaults_)) askBeforePayments = PaymentGate::isOn(defaults_);

    const bool everyFourth = tick_ % 4 == 1;
    if (everyFourth) {
        refreshLinks();
        launchAtLogin = services_->loginItem->enabled();
        // Only the owner's own trial run can tell a helper that was held once that it runs now.
        if (helper().kind() != HelperCheck::State::Kind::blocked) helper = HelperCheck::state(helperSetup());
    }
    if (tick_ % 2 == 1) {
        offMain([this](const AppServices& services) {
            auto names = services.usbPhones();
            return [this, names] { usbPlugged = names; };
        });
    }
    if (tick_ % (windowVisible() ? 4 : 20) == 2) checkScreen();
    if (everyFourth && linkChoice() == Link::airplay) {
        offMain([this](const AppServices& services) {
            auto on = services.airplayReceiverOn();
            return [this, on] { airplayReceiverOn = on; };
        });
    }
    startStatusJob();
}

void AppState::refreshLinks() {
    claudeCodeLink = AIConnect::claudeCodeLink();
    claudeDesktopLink = AIConnect::claudeDesktopLink();
    codexLink = AIConnect::codexLink();
    claudeDesktopInstalled = AIConnect::claudeDesktopInstalled();
    codexInstalled = AIConnect::codexInstalled();
}

void AppState::startStatusJob() {
    const int pauseChangesAtStart = pauseChanges_;
    const std::string url = appendingPath(services_->engine->baseURL(), "status");
    offMain([this, url, otherProgram = services_->engine->servedBy(), pauseChangesAtStart](const AppServices& services) {
        auto answer = engineAnswer(services, url, otherProgram);
        return [this, answer = std::move(answer), pauseChangesAtStart] {
            applyEngineStatus(answer, pauseChangesAtStart);
            askAirPlayStatus();
        };
    });
}

void AppState::applyEngineStatus(const std::optional<Json>& answer, int pauseChangesAtStart) {
    // An answer to a poll that started before the pause switch last changed may say the old
    // value: taken now, it would undo the owner's Pause or Resume.
    if (pauseChanges_ != pauseChangesAtStart) return;
    if (!answer) {
        engineUp = false;
        phones = {};
        hosts = {};
        return;
    }
    const EngineStatus status = EngineStatus::parse(*answer);
    engineUp = true;
    engineOwner = status.owner;
    engineVersion = status.version;
    bluetoothState = status.bluetooth;
    phones = status.phones;
    hosts = status.hosts;
    unmatchedHosts = status.unmatchedHosts;
    // Another program's pause switch is its own.
    if (status.paused && *status.paused != paused() && !usingOtherEngine()) adoptEnginePause(*status.paused);
    if (phoneConnected() && screenSource() != Source::none && !lastHealthyKnown()) lastHealthyKnown = true;
}

void AppState::askAirPlayStatus() {
    if (!(linkChoice() == Link::airplay || (phones().empty() && screenPerm() == Perm::granted))) return;
    const std::string url = appendingPath(services_->engine->airplayURL(), "status");
    offMain([this, url](const AppServices& services) {
        auto answer = getJSON(services, url, airplayTimeout);
        return [this, answer = std::move(answer)] { applyAirPlayStatus(answer); };
    });
}

void AppState::applyAirPlayStatus(const std::optional<Json>& answer) {
    if (!answer) {
        airplayUp = false;
        airplayWindow = std::nullopt;
        return;
    }
    const AirPlayStatus status = AirPlayStatus::parse(*answer);
    airplayUp = true;
    airplayCandidates = status.candidates;
    airplayWindow = status.window;
    if (status.permission) screenPerm = Perm::granted;
}

void AppState::checkScreen() {
    if (checkingScreen_ || test.running()) return;
    if (auto phone = usbPhone(); phone && phone->frameAge && *phone->frameAge > staleFrameSeconds) {
        screenState = PhoneScreen::off;
        return;
    }
    const Source source = screenSource();
    if (source == Source::none) {
        screenState = PhoneScreen::unknown;
        return;
    }
    checkingScreen_ = true;
    offMain([this, airplay = source == Source::airplay](const AppServices& services) {
        std::optional<PhoneScreen> screen;
        try {
            screen = TryIt(services).frame(airplay, 700, TryIt::Reading::background).screen();
        } catch (const TryIt::TryError&) {
        }
        return [this, screen] {
            checkingScreen_ = false;
            screenState = screen.value_or(PhoneScreen::unknown);
        };
    });
}

} // namespace velotrine
