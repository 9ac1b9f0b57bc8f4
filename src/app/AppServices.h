// Everything the app state calls on the system, each replaceable: the live process's, a test's fakes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HTTPClient.h"
#include "util/Background.h"
#include "util/Clock.h"

namespace velotrine {

class EngineHost;
class LoginItem;
class MainQueue;
class OwnerPrompt;
class Permissions;
class TextRecognizer;

struct AppServices {
    // The process's own.
    static AppServices live();
    // Stand-ins that reach nothing of the owner's: a demo state's.
    static AppServices demo();

    // Where the state's work runs: the main thread, and blocking work off it.
    MainQueue* main = nullptr;
    Background background;
    // The pauses of the quick test, and the time of the helper's trial run.
    Sleeper* sleeper = nullptr;
    const Clock* clock = nullptr;

    // The local HTTP services (blocking; called off the main thread). `timeout` is the request's
    // time limit.
    std::function<HTTPClient::Result(const std::string& url, Seconds timeout)> get;
    std::function<HTTPClient::Result(const std::string& url, const std::string& json, Seconds timeout)> post;
    // Reads the text of the frames the state fetches.
    TextRecognizer* recognizer = nullptr;

    EngineHost* engine = nullptr;
    Permissions* permissions = nullptr;
    LoginItem* loginItem = nullptr;
    // The payment-switch alert.
    OwnerPrompt* prompt = nullptr;
    // Opens a System Settings link (or what stands for it on this desktop).
    std::function<void(const std::string& link)> openSettings;
    // Records a change of the payment switch in the approvals log.
    std::function<void(bool on)> recordPaymentSwitch;
    // The app lies in an Applications folder.
    std::function<bool()> isInApplications;
    // Moves the app there; the owner's sentence when that failed.
    std::function<std::optional<std::string>()> moveToApplications;
    // Blocking look-ups, run off the main thread: the iPhones plugged in over USB, whether the
    // AirPlay receiver listens, the `claude` tool.
    std::function<std::vector<std::string>()> usbPhones;
    std::function<std::optional<bool>()> airplayReceiverOn;
    std::function<std::optional<std::string>()> findClaude;
    // The app bundle whose helper the helper check judges.
    std::string bundlePath;
};

} // namespace velotrine
