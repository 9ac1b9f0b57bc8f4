// A bench of simulated phones for registry, matching and route tests: USB screens that draw the
// pointer, Bluetooth hosts whose drivers record every call, virtual time and the engine over HTTP.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Devices.h"
#include "engine/HTTPServer.h"
#include "engine/ScreenCapture.h"
#include "platform/sim/SimPhoneScreen.h"
#include "support/TemporaryFolder.h"

namespace velotrine::testing {

// The calls one host's driver received, as text ("move 0.3 0.35"), and the screen it moves.
class RecordingInput final : public PhoneInput {
public:
    explicit RecordingInput(SimPhoneScreen* screen) : screen_(screen) {}
    void tap(double x, double y, double hold) override;
    void swipe(Point from, Point to, double duration) override;
    void move(double x, double y) override;
    void nudge(int dx, int dy, bool click) override;
    void type(const std::vector<Keymap::Stroke>& strokes) override; // "type 0B/02 0C/00": usage/modifiers per stroke
    void key(Keymap::Stroke stroke) override;                         // "key 28/0A"
    void consumer(std::uint16_t usage) override;
    std::optional<Point> position() override;
    std::vector<std::string> calls() const;

private:
    void record(std::string call);
    void point(double x, double y);
    SimPhoneScreen* screen_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::optional<Point> position_;
};

class RecordingHosts final : public BluetoothHosts {
public:
    std::vector<UUID> connectedHosts() override;
    void start() override {}
    std::string localName() override { return "Pocket Run"; }
    std::string state() override { return "advertising as Pocket Run"; }
    void setOnHostsChanged(std::function<void()> callback) override { onHostsChanged = std::move(callback); }
    std::shared_ptr<PhoneInput> makeInput(const UUID& host) override;

    // Connects a host whose pointer moves `screen` (or nothing).
    void connect(const UUID& host, SimPhoneScreen* screen);
    void disconnect(const UUID& host);
    // Every call played on the host's driver so far.
    std::vector<std::string> calls(const UUID& host);

    std::function<void()> onHostsChanged;
    int inputsMade = 0;

private:
    std::mutex mutex_;
    std::vector<UUID> connected_;
    std::map<UUID, SimPhoneScreen*> screens_;
    std::map<UUID, std::shared_ptr<RecordingInput>> inputs_;
};

struct Answer {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;
};

class PhoneBench {
public:
    // Over the recording hosts, or over the given Bluetooth side; the probe pauses with the
    // bench's clock, or with the given sleeper.
    explicit PhoneBench(BluetoothHosts* bluetooth = nullptr, Sleeper* sleeper = nullptr);
    ~PhoneBench();

    // A plugged-in screen (with a frame of the built-in picture) and, when `host` is given, its connected host.
    SimPhoneScreen& addPhone(const std::string& screenID, const std::string& name, std::optional<UUID> host,
                             int width = 1179, int height = 2556);
    // A screen that has delivered no frame yet.
    void addDarkScreen(const std::string& screenID, const std::string& name);
    void unplug(const std::string& screenID);

    // Serves the routes over HTTP on a free port; one request, the whole answer.
    Answer call(const std::string& method, const std::string& target, const std::string& body = "");
    // The port that serves the routes, for clients of a test's own.
    std::uint16_t port();

    // Runs the passes the change hooks scheduled; their delays, in order.
    std::vector<double> runScheduled();

    TemporaryFolder folder;
    SimCaptureDevices devices;
    ManualClock clock;
    ScreenCapture screens{devices, clock};
    RecordingHosts hosts;
    BluetoothHosts& bluetooth;
    std::deque<std::pair<Seconds, std::function<void()>>> scheduled;
    std::unique_ptr<Devices> registry;

private:
    std::vector<std::unique_ptr<SimPhoneScreen>> phones_;
    std::once_flag serverStarted_;
    std::unique_ptr<HTTPServer> server_;
};

UUID hostID(int n); // 0000000n-0000-4000-8000-00000000000n

} // namespace velotrine::testing
