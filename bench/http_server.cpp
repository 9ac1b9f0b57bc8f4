// The engine's cost per request through the real routes, one request per connection as its clients
// send them: GET /status, and a tap played on a simulated phone.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "engine/Devices.h"
#include "engine/HIDPeripheral.h"
#include "engine/HTTPServer.h"
#include "engine/PeripheralHosts.h"
#include "engine/Routes.h"
#include "engine/ScreenCapture.h"
#include "platform/sim/SimPhoneScreen.h"
#include "platform/sim/SimulatedBluetooth.h"
#include "support/LoopbackRequest.h"

namespace {

using namespace velotrine;
using velotrine::bench::oneRequest;

// A gesture's pauses (0.17 s for a tap) are skipped: what is timed is the engine's own work.
class NoPauses final : public Sleeper {
public:
    void sleep(Seconds) override {}
};

// The engine over one simulated phone: a USB screen and, paired with it, a Bluetooth host whose
// pointer reports move the pointer on that screen.
struct Engine {
    const UUID host = *UUID::parse("00000001-5349-4D00-8000-000000000001");
    SimulatedBluetooth radio;
    HIDPeripheral peripheral{"Pocket Run", radio.factory()};
    NoPauses pauses;
    PeripheralHosts hosts{peripheral, pauses};
    SimCaptureDevices devices;
    ScreenCapture screens{devices};
    Devices registry{screens, hosts, pauses, "/tmp/velotrine-bench-tap/pairings.json"};
    SimPhoneScreen phone{devices, CaptureDevice{"bench", "iPhone", "iOS Device", true}, SimPhoneScreen::builtInPicture()};
    HTTPServer server{0, [this](const HTTPRequest& request) { return Routes::handle(request, registry, hosts); }};

    Engine() {
        radio.host(host).setOnReceive([this](const SimulatedBluetoothHost::Received& received) {
            if (received.reportID) phone.receive(*received.reportID, received.value);
        });
        peripheral.start();
        while (!radio.isAdvertising()) peripheral.flush();
        radio.host(host).subscribeToInputReports();
        while (peripheral.connectedHosts().empty()) peripheral.flush();
        screens.start();
        phone.plug();
        // The capture reports the screen, then its first frame, from its own thread.
        while (registry.all().empty() || !registry.all().front().screen->size()) std::this_thread::yield();
        registry.pair(registry.find("bench"), host);
        server.start();
    }
};

Engine& engine() {
    static auto* instance = new Engine();
    return *instance;
}

void BM_StatusRequest(benchmark::State& state) {
    const std::uint16_t port = engine().server.port();
    const std::string request = "GET /status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    for (auto _ : state) {
        if (!oneRequest(port, request)) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatusRequest)->UseRealTime()->Threads(1)->Threads(4)->Threads(16);

// A tap in pixels of the phone's frame, answered once its reports are queued, and counted once
// they have reached the phone.
void BM_TapRequest(benchmark::State& state) {
    Engine& bench = engine();
    const std::uint16_t port = bench.server.port();
    const std::string body = R"({"x":590,"y":1278})";
    const std::string request = "POST /tap HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (auto _ : state) {
        if (!oneRequest(port, request)) state.SkipWithError("request failed");
        bench.peripheral.flush();
    }
    if (!bench.phone.pointer()) state.SkipWithError("the phone saw no pointer");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapRequest)->UseRealTime();

} // namespace
