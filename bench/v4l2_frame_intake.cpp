// A V4L2 frame of a 1206 × 2622 phone screen: taking it in off the driver's buffer, as the capture
// thread does for every frame, and converting it to BGRA, as the first read of that frame does.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "platform/image/ImageCodec.h"
#include "platform/sim/SimPhoneScreen.h"
#include "platform/video/FrameConverter.h"

namespace {

using namespace velotrine;
using FrameConverter::PixelFormat;

constexpr int width = 1206;
constexpr int height = 2622;

// What the driver's buffer holds for the built-in phone picture in each format.
std::string driverBuffer(PixelFormat format) {
    const Image picture = SimPhoneScreen::builtInPicture(width, height);
    switch (format) {
    case PixelFormat::bgr32: return std::string(picture.pixels.begin(), picture.pixels.end());
    case PixelFormat::yuyv: {
        std::string yuyv(static_cast<std::size_t>(width) * height * 2, '\0');
        for (std::size_t i = 0; i < yuyv.size(); ++i) yuyv[i] = static_cast<char>(i % 2 == 0 ? 16 + i / 2 % 200 : 128);
        return yuyv;
    }
    case PixelFormat::mjpeg: return *ImageCodec::encodeJPEG(picture);
    }
    return {};
}

void BM_V4L2Intake(benchmark::State& state, PixelFormat format) {
    const std::string buffer = driverBuffer(format);
    for (auto _ : state)
        if (!FrameConverter::deferred(format, buffer, width, height)) state.SkipWithError("the frame was turned away");
}

void BM_V4L2Conversion(benchmark::State& state, PixelFormat format) {
    const std::string buffer = driverBuffer(format);
    for (auto _ : state)
        if (!FrameConverter::toBGRA(format, buffer, width, height)) state.SkipWithError("no picture");
}

const bool registered = [] {
    const std::pair<const char*, PixelFormat> formats[] = {
        {"bgr32", PixelFormat::bgr32}, {"yuyv", PixelFormat::yuyv}, {"mjpeg", PixelFormat::mjpeg}};
    for (const auto& [name, format] : formats) {
        benchmark::RegisterBenchmark((std::string("BM_V4L2Intake/") + name).c_str(), BM_V4L2Intake, format)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_V4L2Conversion/") + name).c_str(), BM_V4L2Conversion, format)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
