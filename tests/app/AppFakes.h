// Stand-ins for everything the app state calls on the system, and a state made over them.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FakePhone.h"
#include "app/AppServices.h"
#include "app/AppState.h"
#include "app/EngineHost.h"
#include "platform/defaults/MemoryDefaults.h"
#include "platform/system/LoginItem.h"
#include "platform/system/OwnerPrompt.h"
#include "platform/system/Permissions.h"
#include "util/MainQueue.h"

namespace velotrine {

inline void PrintTo(const Fix& fix, std::ostream* out) { *out << "Fix(" << static_cast<int>(fix.kind()) << ", " << fix.page() << ")"; }
inline void PrintTo(const ChecklistItem& item, std::ostream* out) {
    *out << "{" << item.step << " " << static_cast<int>(item.state) << " \"" << item.detail << "\" "
         << (item.fixLabel ? *item.fixLabel : "-") << "}";
}
inline void PrintTo(const Notice& notice, std::ostream* out) {
    *out << "{\"" << notice.title << "\" \"" << notice.detail << "\" " << (notice.fixLabel ? *notice.fixLabel : "-") << "}";
}

namespace testing {

class FakePermissions final : public Permissions {
public:
    Status bluetooth() override { return bluetoothStatus; }
    Status camera() override { return cameraStatus; }
    Status screenRecording() override { return screenStatus; }
    void requestCamera(std::function<void(bool granted)> answer) override {
        ++cameraRequests;
        answer(cameraStatus == Status::granted);
    }
    bool requestScreenRecording() override {
        ++screenRequests;
        return screenStatus == Status::granted;
    }

    Status bluetoothStatus = Status::granted;
    Status cameraStatus = Status::granted;
    Status screenStatus = Status::notDetermined;
    int cameraRequests = 0;
    int screenRequests = 0;
};

class FakeEngineHost final : public EngineHost {
public:
    std::optional<std::string> servedBy() const override { return elsewhere; }
    std::optional<std::string> failure() const override { return failed; }
    std::string baseURL() const override { return base; }
    std::string airplayURL() const override { return airplay; }
    void startBluetooth() override { ++bluetoothStarts; }
    void startScreens() override { ++screenStarts; }
    void reconnect() override { ++reconnects; }

    std::optional<std::string> elsewhere; // the other program's name
    std::optional<std::string> failed;
    std::string base = FakePhone::engineURL;
    std::string airplay = FakePhone::airplayURL;
    int bluetoothStarts = 0;
    int screenStarts = 0;
    int reconnects = 0;
};

class FakeLoginItem final : public LoginItem {
public:
    bool enabled() override { return on; }
    std::optional<std::string> setEnabled(bool wanted) override {
        if (error) return error;
        on = wanted;
        return std::nullopt;
    }
    bool on = false;
    std::optional<std::string> error;
};

// Settings in memory; while `failure` holds a text, every change fails with it and changes
// nothing, as writes fail when the settings file can't be replaced.
class FakeDefaults final : public Defaults {
public:
    std::optional<Json> value(const std::string& key) const override { return memory_.value(key); }
    std::optional<std::string> set(const std::string& key, const Json& value) override {
        return failure ? failure : memory_.set(key, value);
    }
    std::optional<std::string> remove(const std::string& key) override { return failure ? failure : memory_.remove(key); }
    std::optional<std::string> removePersistentDomain() override { return failure ? failure : memory_.removePersistentDomain(); }
    std::optional<std::string> failure;

private:
    MemoryDefaults memory_;
};

class ScriptedPrompt final : public OwnerPrompt {
public:
    std::optional<int> ask(const Question& question) override {
        asked.push_back(question);
        return answer;
    }
    std::optional<int> answer;
    std::vector<Question> asked;
};

// The fakes and the services made of them, in virtual time: background work runs at once on the
// calling thread, and what it hands to the main thread waits for drain(). The state is made on
// demand, after a test has set the stored settings it starts from.
class FakeApp {
public:
    FakeApp() = default;
    FakeApp(const FakeApp&) = delete;

    AppServices services() {
        AppServices services;
        services.main = &main;
        services.background = [this](std::function<void()> work) {
            ++backgroundJobs;
            work();
        };
        services.sleeper = &clock;
        services.clock = &clock;
        services.get = [this](const std::string& url, Seconds timeout) { return phone.get(url, timeout); };
        services.post = [this](const std::string& url, const std::string& json, Seconds timeout) {
            return phone.post(url, json, timeout);
        };
        services.recognizer = &reader;
        services.permissions = &permissions;
        services.engine = &engine;
        services.loginItem = &loginItem;
        services.prompt = &prompt;
        services.openSettings = [this](const std::string& link) { opened.push_back(link); };
        services.recordPaymentSwitch = [this](bool on) { recorded.push_back(on); };
        services.isInApplications = [this] { return inApplications; };
        services.moveToApplications = [this] { return moveError; };
        services.usbPhones = [this] {
            ++usbLooks;
            return plugged;
        };
        services.airplayReceiverOn = [this] {
            ++receiverLooks;
            return receiverOn;
        };
        services.findClaude = [this] { return claude; };
        services.bundlePath = bundlePath;
        return services;
    }
    AppState& state() {
        if (!state_) state_ = std::make_unique<AppState>(services(), defaults);
        return *state_;
    }
    // Runs what waits for the main thread.
    void drain() { main.runDue(); }
    // Lets `seconds` of virtual time pass on the main thread.
    void wait(double seconds) {
        clock.advance(Seconds(seconds));
        drain();
    }

    ManualClock clock;
    MainQueue main{clock};
    FakePhone phone;
    PhoneReader reader{phone};
    FakePermissions permissions;
    int backgroundJobs = 0;
    int usbLooks = 0;
    int receiverLooks = 0;
    FakeEngineHost engine;
    FakeLoginItem loginItem;
    ScriptedPrompt prompt;
    FakeDefaults defaults;
    std::vector<std::string> opened;
    std::vector<bool> recorded;
    bool inApplications = true;
    std::optional<std::string> moveError;
    std::vector<std::string> plugged;
    std::optional<bool> receiverOn;
    std::optional<std::string> claude;
    std::string bundlePath = "/Applications/Velotrine.app";

private:
    std::unique_ptr<AppState> state_;
};

} // namespace testing
} // namespace velotrine
