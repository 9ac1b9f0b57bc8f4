// The services of demo states: an engine host that serves nothing, a login item in memory, and
// nothing recorded, opened, moved or looked up. A demo state never polls, so it reads no permissions.
#include "app/AppServices.h"

#include "app/EngineHost.h"
#include "platform/system/LoginItem.h"
#include "platform/system/OwnerPrompt.h"

namespace velotrine {

namespace {

class DemoEngineHost final : public EngineHost {
public:
    bool servedElsewhere() const override { return false; }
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

} // namespace

AppServices AppServices::demo() {
    static auto* engine = new DemoEngineHost();
    static auto* loginItem = new DemoLoginItem();
    AppServices services;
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
    return services;
}

} // namespace velotrine
