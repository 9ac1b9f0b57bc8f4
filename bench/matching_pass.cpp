// One matching pass's own work: the 90 × 195 grey thumbnails of a 1206 × 2622 frame and the scoring
// of a screen; and a whole probing pass over two simulated phones with the pauses in virtual time.
#include <benchmark/benchmark.h>

#include "engine/Devices.h"
#include "engine/PointerChange.h"
#include "platform/image/ImageScaler.h"
#include "platform/sim/SimPhoneScreen.h"
#include "support/QuietHosts.h"

namespace {

using namespace velotrine;

void BM_Thumbnail(benchmark::State& state) {
    const Image frame = SimPhoneScreen::builtInPicture(1206, 2622);
    for (auto _ : state) benchmark::DoNotOptimize(ImageScaler::grey(frame, 90, 195));
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond);

void BM_ScoreOneScreen(benchmark::State& state) {
    const Image frame = SimPhoneScreen::builtInPicture(1206, 2622);
    const auto before = ImageScaler::grey(frame, 90, 195);
    auto after = before;
    for (std::size_t i = 0; i < after.size(); i += 7) after[i] = static_cast<std::uint8_t>(after[i] + 40);
    const PhoneInput::Point points[] = {Devices::probeA, Devices::probeB, Devices::controlA, Devices::controlB};
    for (auto _ : state) {
        int total = 0;
        for (const auto& [x, y] : points) total += PointerChange::changed(before, after, x, y);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ScoreOneScreen);

// A driver that moves its phone's pointer at once, so the pass's cost is its own work.
class DirectPointer final : public PhoneInput {
public:
    explicit DirectPointer(SimPhoneScreen& screen) : screen_(screen) {}
    void move(double x, double y) override {
        const auto axis = [](double f) { return static_cast<std::uint16_t>(f * 32767); };
        const std::uint8_t report[5] = {0, std::uint8_t(axis(x) & 0xFF), std::uint8_t(axis(x) >> 8),
                                        std::uint8_t(axis(y) & 0xFF), std::uint8_t(axis(y) >> 8)};
        screen_.receive(ReportID::absolutePointer, report);
    }
    void tap(double, double, double) override {}
    void swipe(Point, Point, double) override {}
    void nudge(int, int, bool) override {}
    void type(const std::vector<Keymap::Stroke>&) override {}
    void key(Keymap::Stroke) override {}
    void consumer(std::uint16_t) override {}
    std::optional<Point> position() override { return std::nullopt; }

private:
    SimPhoneScreen& screen_;
};

class TwoPhones final : public BluetoothHosts {
public:
    TwoPhones(SimPhoneScreen& a, SimPhoneScreen& b) : a_(a), b_(b) {}
    void start() override {}
    std::vector<UUID> connectedHosts() override { return {hostA, hostB}; }
    std::string localName() override { return "Pocket Run"; }
    std::string state() override { return ""; }
    void setOnHostsChanged(std::function<void()>) override {}
    std::shared_ptr<PhoneInput> makeInput(const UUID& host) override {
        return std::make_shared<DirectPointer>(host == hostA ? a_ : b_);
    }
    const UUID hostA = *UUID::parse("00000001-0000-4000-8000-000000000001");
    const UUID hostB = *UUID::parse("00000002-0000-4000-8000-000000000002");

private:
    SimPhoneScreen& a_;
    SimPhoneScreen& b_;
};

void BM_ProbingPassOfTwoPhones(benchmark::State& state) {
    SimCaptureDevices devices;
    ManualClock clock;
    ScreenCapture screens{devices, clock};
    screens.start();
    const Image picture = SimPhoneScreen::builtInPicture(1206, 2622);
    SimPhoneScreen a(devices, {"a", "iPhone", "iOS Device", true}, picture);
    SimPhoneScreen b(devices, {"b", "iPhone", "iOS Device", true}, picture);
    a.plug();
    b.plug();
    TwoPhones hosts(b, a);
    Devices registry(screens, hosts, clock, "/tmp/velotrine-bench-pairings/pairings.json");
    for (auto _ : state)
        if (registry.match(true, true).size() != 2) state.SkipWithError("the pass did not pair both phones");
}
BENCHMARK(BM_ProbingPassOfTwoPhones)->Unit(benchmark::kMillisecond);

} // namespace
