// The payment guard's cost per judged action: the rules and the details of a recognised screen of 20 lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "payments/PaymentDetails.h"
#include "payments/PaymentGuard.h"

namespace {

using namespace velotrine;

std::vector<PaymentGuard::Line> transferScreen() {
    std::vector<PaymentGuard::Line> lines;
    const char* texts[] = {"9:41", "Review transfer", "To", "Dana Reed", "IBAN DE89 3704 0044 0532 0130 00", "Amount",
                           "€25.00", "Fee €0.00", "Reference", "Rent for March", "From", "Everyday account",
                           "Card ending in 4242", "Arrives", "Today", "Total €25.00", "Terms apply", "Help", "Cancel",
                           "Confirm"};
    double y = 100;
    for (const char* text : texts) {
        lines.push_back({text, 80, y, 24.0 * std::string(text).size(), 50});
        y += 115;
    }
    return lines;
}

void BM_AssessTapOnConfirm(benchmark::State& state) {
    auto lines = transferScreen();
    PaymentGuard::Action tap;
    tap.x = 0.14;
    tap.y = (lines.back().y + 25) / 2532;
    for (auto _ : state) benchmark::DoNotOptimize(PaymentGuard::assess(lines, {1170, 2532}, tap));
}
BENCHMARK(BM_AssessTapOnConfirm);

void BM_DetailsOfTransfer(benchmark::State& state) {
    auto texts = PaymentGuard::texts(transferScreen());
    for (auto _ : state) benchmark::DoNotOptimize(PaymentGuard::details(texts));
}
BENCHMARK(BM_DetailsOfTransfer);

} // namespace
