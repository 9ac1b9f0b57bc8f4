// The state's fields and persisted settings, its readiness values, and the two switches that involve
// the owner or the system: the payment switch and the login item.
#include "app/AppState.h"

#include <algorithm>
#include <limits>

#include "app/AppServices.h"
#include "app/EngineHost.h"
#include "engine/AppInfo.h"
#include "log/Log.h"
#include "payments/PaymentGate.h"
#include "platform/defaults/MemoryDefaults.h"
#include "platform/system/Environment.h"
#include "platform/system/LoginItem.h"
#include "platform/system/OwnerPrompt.h"
#include "util/Numbers.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

constexpr const char* productName = "Velotrine";

// The user-defaults keys of the persisted fields.
constexpr const char* linkKey = "link";
constexpr const char* assistiveTouchKey = "assistiveTouch";
constexpr const char* setupDoneKey = "setupDone";
constexpr const char* stepKey = "step";
constexpr const char* testPassedKey = "testPassed";
constexpr const char* phoneWorkedKey = "phoneWorked";
constexpr const char* pausedKey = "paused";

bool storedFlag(const Defaults& defaults, const char* key) { return defaults.boolean(key).value_or(false); }

int storedStep(const Defaults& defaults) {
    const auto step = defaults.integer(stepKey);
    if (!step || *step < std::numeric_limits<int>::min() || *step > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*step);
}

AppState::Link storedLink(const Defaults& defaults) {
    return AppState::link(defaults.string(linkKey).value_or("")).value_or(AppState::Link::cable);
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

const char* AppState::rawValue(Link link) { return link == Link::airplay ? "airplay" : "cable"; }

std::optional<AppState::Link> AppState::link(std::string_view raw) {
    if (raw == "cable") return Link::cable;
    if (raw == "airplay") return Link::airplay;
    return std::nullopt;
}

AppState& AppState::shared() {
    static auto* state = new AppState(AppServices::live(), Defaults::standard());
    return *state;
}

AppState::AppState(const AppServices& services, Defaults& defaults)
    : AppState(std::make_unique<AppServices>(services), nullptr, defaults, false) {}

AppState::AppState(std::unique_ptr<AppServices> services, std::unique_ptr<Defaults> ownDefaults, Defaults& defaults, bool demo)
    : services_(std::move(services)),
      ownDefaults_(std::move(ownDefaults)),
      defaults_(defaults),
      demo_(demo),
      linkChoice(changed, storedLink(defaults), [this](Link link) { store(linkKey, rawValue(link)); }),
      assistiveTouchOn(changed, storedFlag(defaults, assistiveTouchKey), [this](bool on) { store(assistiveTouchKey, on); }),
      setupDone(changed, storedFlag(defaults, setupDoneKey), [this](bool done) { store(setupDoneKey, done); }),
      step(changed, storedStep(defaults), [this](int page) { store(stepKey, page); }),
      paused(changed, storedFlag(defaults, pausedKey), [this](bool) { ++pauseChanges_; }),
      launchAtLogin(changed, services_->loginItem->enabled()),
      askBeforePayments(changed, PaymentGate::isOn(defaults)),
      testPassed(changed, storedFlag(defaults, testPassedKey), [this](bool passed) { store(testPassedKey, passed); }),
      lastHealthyKnown(changed, storedFlag(defaults, phoneWorkedKey), [this](bool known) { store(phoneWorkedKey, known); }) {}

AppState::~AppState() = default;

std::unique_ptr<AppState> AppState::makeDemo() {
    auto memory = std::make_unique<MemoryDefaults>();
    Defaults& defaults = *memory;
    return std::unique_ptr<AppState>(
        new AppState(std::make_unique<AppServices>(AppServices::demo()), std::move(memory), defaults, true));
}

bool AppState::snapshotting() {
    static const bool present = Environment::text("VELOTRINE_SNAPSHOT_DIR").has_value();
    return present;
}

std::optional<std::string> AppState::store(const char* key, const Json& value) {
    auto error = defaults_.set(key, value);
    if (error) log(std::string("settings: can't store \"") + key + "\": " + *error);
    return error;
}

bool AppState::storeSwitch(const char* key, bool on, const char* title, const char* stillHolds) {
    const auto error = store(key, on);
    if (!error) return true;
    services_->prompt->ask({title,
                            "Velotrine couldn't save the change in its settings file (" + *error + "), so " + stillHolds +
                                ". Make sure the file and its folder can be written to, then try again.",
                            {"OK"}});
    return false;
}

std::optional<AppState::Phone> AppState::usbPhone() const {
    if (phones().empty()) return std::nullopt;
    return phones().front();
}

AppState::Source AppState::screenSource() const {
    if (usbPhone()) return Source::usb;
    if (airplayReady()) return Source::airplay;
    return Source::none;
}

bool AppState::usingOtherEngine() const {
    if (!engineUp()) return false;
    if (engineOwner() != productName) return true;
    return !demo_ && services_->engine->servedBy().has_value();
}

bool AppState::phoneConnected() const {
    const auto& all = phones();
    if (std::any_of(all.begin(), all.end(), [](const Phone& phone) { return phone.bluetooth; })) return true;
    return all.empty() && hosts().size() == 1;
}

bool AppState::anyBluetoothHost() const {
    const auto& all = phones();
    return !hosts().empty() || std::any_of(all.begin(), all.end(), [](const Phone& phone) { return phone.bluetooth; });
}

std::string AppState::otherEngineName() const {
    if (engineOwner() != productName) return "\u201C" + engineOwner() + "\u201D";
    std::string name = "Another copy of Velotrine";
    if (engineVersion()) name += " (" + *engineVersion() + ")";
    return name;
}

std::string AppState::advertisedName() const {
    static constexpr std::string_view marker = "advertising as ";
    const std::string& state = bluetoothState();
    const std::size_t at = state.find(marker);
    if (at == std::string::npos) return productName;
    const std::string_view name = Numbers::trimBlanks(std::string_view(state).substr(at + marker.size()));
    return name.empty() ? productName : std::string(name);
}

bool AppState::bluetoothReady() const {
    const std::string state = Utf8::lowercased(bluetoothState());
    const bool working = contains(state, "advertising") || contains(state, "connected") || contains(state, "powered on");
    return (bluetoothPerm() == Perm::granted || usingOtherEngine()) && working;
}

std::string AppState::bluetoothSummary() const {
    const bool other = usingOtherEngine();
    if (bluetoothPerm() == Perm::denied && !other) return "Not allowed";
    if (contains(Utf8::lowercased(bluetoothState()), "off")) return "Bluetooth is off";
    if (bluetoothReady()) return "On";
    if (bluetoothPerm() != Perm::granted && !other) return "Waiting for permission";
    return "Starting\u2026";
}

bool AppState::airplayReady() const { return screenPerm() == Perm::granted && airplayWindow().has_value(); }

bool AppState::screenReady() const {
    return linkChoice() == Link::cable ? usbPhone().has_value() : airplayReady();
}

bool AppState::aiConnected() const { return claudeCodeAdded() || claudeDesktopAdded() || codexAdded(); }
bool AppState::claudeCodeAdded() const { return claudeCodeLink() == AIConnect::Link::current(); }
bool AppState::claudeDesktopAdded() const { return claudeDesktopLink() == AIConnect::Link::current(); }
bool AppState::codexAdded() const { return codexLink() == AIConnect::Link::current(); }

std::string AppState::macName() const { return AppInfo::macName(); }

bool AppState::showsPairingStep() const {
    constexpr int pairingStep = 3; // "Pair your iPhone"
    return windowVisible() && step() == pairingStep;
}

void AppState::setAskBeforePayments(bool on) {
    if (!on && !demo_) {
        const OwnerPrompt::Question question{
            "Stop asking before payments?",
            "Your AI could then pay, buy, subscribe or send money on your iPhone without asking you first. You can "
            "turn this back on in the Velotrine menu.",
            {"Keep Asking", "Stop Asking"}};
        constexpr int stopAsking = 1;
        if (services_->prompt->ask(question) != stopAsking) return;
    }
    const bool stored = on ? storeSwitch(PaymentGate::defaultsKey, on, "Velotrine still doesn't ask before payments",
                                         "your AI can still pay, buy, subscribe or send money on your iPhone without asking you first")
                           : storeSwitch(PaymentGate::defaultsKey, on, "Velotrine still asks before payments",
                                         "it keeps asking you before your AI pays, buys, subscribes or sends money");
    if (!stored) return;
    askBeforePayments = on;
    services_->recordPaymentSwitch(on);
}

void AppState::adoptEnginePause(bool on) {
    store(pausedKey, on);
    paused = on;
}

void AppState::setPaused(bool on) {
    const bool stored = on ? storeSwitch(pausedKey, on, "Control isn't paused", "your AI can still tap and type on your iPhone")
                           : storeSwitch(pausedKey, on, "Control is still paused", "your AI still can't tap or type on your iPhone");
    if (stored) paused = on;
}

void AppState::setLaunchAtLogin(bool on) {
    if (auto error = services_->loginItem->setEnabled(on)) log("launch at login: " + *error);
    launchAtLogin = services_->loginItem->enabled();
}

} // namespace velotrine
