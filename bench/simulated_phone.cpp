// The simulated phone's screen: one pointer report as it arrives on the Bluetooth thread, and the
// first read of the frame it leads to, where the pointer is drawn.
#include <benchmark/benchmark.h>

#include "engine/HIDReportMap.h"
#include "engine/ScreenCapture.h"
#include "platform/sim/SimPhoneScreen.h"

namespace {

using namespace velotrine;

// An absolute pointer report to a new spot each time.
struct PointerReports {
    std::uint16_t at = 0;
    std::array<std::uint8_t, 5> next() {
        at = static_cast<std::uint16_t>((at + 997) % HIDReportMap::absoluteMax);
        const auto low = static_cast<std::uint8_t>(at & 0xFF);
        const auto high = static_cast<std::uint8_t>(at >> 8);
        return {0, low, high, low, high};
    }
};

struct Phone {
    SimCaptureDevices devices;
    ScreenCapture screens{devices};
    SimPhoneScreen screen{devices, CaptureDevice{"bench", "iPhone", "iOS Device", true}, SimPhoneScreen::builtInPicture(1206, 2622)};
    Phone() {
        screens.start();
        screen.plug();
    }
};

void BM_PointerReport(benchmark::State& state) {
    Phone phone;
    PointerReports reports;
    for (auto _ : state) phone.screen.receive(ReportID::absolutePointer, reports.next());
}
BENCHMARK(BM_PointerReport)->Unit(benchmark::kMicrosecond);

void BM_FrameReadAfterAPointerReport(benchmark::State& state) {
    Phone phone;
    PointerReports reports;
    const auto screen = phone.screens.all().at(0);
    for (auto _ : state) {
        state.PauseTiming();
        phone.screen.receive(ReportID::absolutePointer, reports.next());
        state.ResumeTiming();
        benchmark::DoNotOptimize(screen->frame());
    }
}
BENCHMARK(BM_FrameReadAfterAPointerReport)->Unit(benchmark::kMillisecond);

} // namespace
