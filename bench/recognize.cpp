// Text recognition of a rendered phone screen at full size (1206 × 2622) and at half size.
#include <benchmark/benchmark.h>

#include "capture/TextRecognition.h"
#include "platform/image/ImageScaler.h"
#include "platform/vision/TesseractRecognizer.h"
#include "platform/vision/TextPolarity.h"

namespace velotrine {
namespace {

Image screen(int divisor) {
    auto image = loadImage(std::string(VELOTRINE_FIXTURES) + "/checkout-light.png");
    if (!image) std::abort();
    if (divisor == 1) return std::move(*image);
    return ImageScaler::scaled(*image, image->width / divisor, image->height / divisor);
}

void recognizeWith(benchmark::State& state, TextRecognizer& recognizer, int divisor) {
    Image image = screen(divisor);
    // The program keeps its engines warm: their start is no part of a recognition (the first
    // engine to start serves while the others finish starting).
    std::size_t lines = 0;
    for (int i = 0; i < 5; ++i) lines = recognize(image, recognizer).size();
    for (auto _ : state) {
        auto read = recognize(image, recognizer);
        lines = read.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The program's own recognizer, with as many engines as it starts on this machine.
void BM_RecognizeFullSize(benchmark::State& state) {
    recognizeWith(state, TextRecognizer::shared(), 1);
}
void BM_RecognizeHalfSize(benchmark::State& state) {
    recognizeWith(state, TextRecognizer::shared(), 2);
}
// How the time of one screen falls with the number of engines reading its lines.
void BM_RecognizeFullSizeWithEngines(benchmark::State& state) {
    TesseractRecognizer recognizer(static_cast<int>(state.range(0)));
    recognizeWith(state, recognizer, 1);
}
// Turning the full-size picture into dark text on white, on one thread (a recognition cuts it into
// parts for the engines' threads).
void BM_PrepareFullSize(benchmark::State& state) {
    Image image = screen(1);
    for (auto _ : state) benchmark::DoNotOptimize(TextPolarity::darkTextOnLight(image));
}

BENCHMARK(BM_PrepareFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecognizeFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecognizeHalfSize)->Unit(benchmark::kMillisecond)->UseRealTime();
// Several callers at once (the payment guard, "/look", the AirPlay server) share the engines.
BENCHMARK(BM_RecognizeFullSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(3);
BENCHMARK(BM_RecognizeFullSizeWithEngines)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(2)->Arg(4)->Arg(8);

} // namespace
} // namespace velotrine
