// The HID peripheral's cost per input report, from send to the simulated phone, as a typed text drives it.
#include <benchmark/benchmark.h>

#include "engine/HIDPeripheral.h"
#include "platform/sim/SimulatedBluetooth.h"

namespace {

using namespace velotrine;

const UUID phone = *UUID::parse("11111111-2222-3333-4444-555555555555");

void sendKeyboardReports(benchmark::State& state) {
    SimulatedBluetooth radio;
    HIDPeripheral peripheral("Pocket Run", radio.factory());
    peripheral.start();
    for (int i = 0; i < 20; ++i) peripheral.flush();
    radio.host(phone).subscribeToInputReports();
    peripheral.flush();
    const std::vector<std::uint8_t> report{0x02, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) peripheral.send(ReportID::keyboard, report, phone);
        // Waits until the queue has handed all of them to the radio.
        peripheral.flush();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(sendKeyboardReports);

} // namespace
