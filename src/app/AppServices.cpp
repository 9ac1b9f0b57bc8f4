// The live services, and those of demo states: an engine host that serves nothing, a login item in
// memory, no network, and nothing recorded, opened, moved or looked up. A demo never polls, so it
// reads no permissions either.
#include "app/AppServices.h"

#include "app/AirPlayReceiver.h"
#include "app/EngineHost.h"
#include "app/USBProbe.h"
#include "connect/ClaudeCodeRegistration.h"
#include "connect/Installer.h"
#include "engine/AppInfo.h"
#include "payments/PaymentLog.h"
#include "platform/system/LoginItem.h"
#include "platform/system/OwnerPrompt.h"
#include "platform/system/Permissions.h"
#include "platform/vision/TextRecognizer.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/SettingsLinks.h"
#include "util/MainQueue.h"

namespace velotrine {

namespace {

class DemoEngineHost final : public EngineHost {
public:
    std::optional<std::string> servedBy() const override { return std::nullopt; }
    std::optional<std::string> failure() const override { return std::nullopt; }
    std::string baseURL() const override { return "http://127.0.0.1:7390"; }
    std::string airplayURL() const override { return "http://127.0.0.1:7391"; }
    void startBluetooth() override {}
    void startScreens() override {}
    void reconnect() override {}
};

class DemoLoginItem final : public LoginItem {
public:
    bool enabled() override { return enabled_; }
    std::optional<std::string> setEnabled(bool on) override {
        enabled_ = on;
        return std::nullopt;
    }

private:
    bool enabled_ = false;
};

HTTPClient::Result noNetwork() { return {std::nullopt, "a demo state has no network"}; }

} // namespace

AppServices AppServices::live() {
    AppServices services;
    services.main = &MainQueue::shared();
    services.background = onNewThread;
    services.sleeper = &SystemClock::shared();
    services.clock = &SystemClock::shared();
    services.get = [](const std::string& url, Seconds timeout) { return HTTPClient::get(url, timeout, timeout); };
    services.post = [](const std::string& url, const std::string& json, Seconds timeout) {
        return HTTPClient::post(url, json, "application/json", timeout, timeout);
    };
    services.recognizer = &TextRecognizer::shared();
    services.engine = &EngineHost::live();
    services.permissions = &Permissions::shared();
    services.loginItem = &LoginItem::shared();
    services.prompt = &OwnerPrompt::shared();
    services.openSettings = [](const std::string& link) { SettingsLinks::shared().open(link); };
    services.recordPaymentSwitch = [](bool on) {
        PaymentLog::record("setting", on ? "Ask me before payments turned on" : "Ask me before payments turned off");
    };
    services.isInApplications = [] { return AppInfo::isInApplications(); };
    services.moveToApplications = [] { return Installer::moveToApplications(); };
    services.usbPhones = USBProbe::iPhonesPluggedIn;
    services.airplayReceiverOn = AirPlayReceiver::isOn;
    services.findClaude = [] { return AIConnect::findClaude(); };
    services.bundlePath = Bundle::main().path();
    return services;
}

AppServices AppServices::demo() {
    static auto* engine = new DemoEngineHost();
    static auto* loginItem = new DemoLoginItem();
    AppServices services;
    services.main = &MainQueue::shared();
    services.background = onNewThread;
    services.sleeper = &SystemClock::shared();
    services.clock = &SystemClock::shared();
    services.get = [](const std::string&, Seconds) { return noNetwork(); };
    services.post = [](const std::string&, const std::string&, Seconds) { return noNetwork(); };
    services.recognizer = &TextRecognizer::shared();
    services.engine = engine;
    services.loginItem = loginItem;
    services.prompt = &OwnerPrompt::shared();
    services.openSettings = [](const std::string&) {};
    services.recordPaymentSwitch = [](bool) {};
    services.isInApplications = [] { return true; };
    services.moveToApplications = [] { return std::optional<std::string>(); };
    services.usbPhones = [] { return std::vector<std::string>(); };
    services.airplayReceiverOn = [] { return std::optional<bool>(); };
    services.findClaude = [] { return std::optional<std::string>(); };
    services.bundlePath = Bundle::main().path();
    return services;
}

} // namespace velotrine
