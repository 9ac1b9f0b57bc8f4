// Cropping, scaling and encoding the newest frame, with its metadata.
#include "capture/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "capture/TextRecognition.h"
#include "capture/WindowDiscovery.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"

namespace velotrine {

namespace {

RenderedFrame failure(const char* error) {
    return {Json{{"ok", false}, {"error", error}}, std::nullopt};
}

// Whole milliseconds, cut toward zero.
std::int64_t wholeMs(double ms) {
    return std::isfinite(ms) ? static_cast<std::int64_t>(std::trunc(ms)) : 0;
}

// The picture scaled so that its longer side is `maxDim`; the picture itself when it is within
// that already, or when the scaled size comes to nothing.
Image scaledWithin(const Image& picture, std::int64_t maxDim) {
    double s = static_cast<double>(maxDim) / std::max(picture.width, picture.height);
    if (s >= 1) return picture;
    double width = std::round(s * picture.width);
    double height = std::round(s * picture.height);
    if (width < 1 || height < 1) return picture;
    Image scaled = ImageScaler::scaled(picture, static_cast<int>(width), static_cast<int>(height));
    return scaled.empty() ? picture : scaled;
}

} // namespace

RenderedFrame renderFrame(WindowCapture& capture, std::int64_t maxDim, bool png, bool crop, bool withOCR,
                          const Clock& clock) {
    std::optional<WindowCapture::Frame> frame = capture.latest();
    if (!frame) return failure("no frame yet from the AirPlay window");
    const Image& pixels = *frame->pixels;
    ContentRect content = capture.content(pixels);
    PixelRect area{0, 0, pixels.width, pixels.height};
    if (crop) {
        area = {static_cast<int>(content.rect.x), static_cast<int>(content.rect.y), static_cast<int>(content.rect.width),
                static_cast<int>(content.rect.height)};
    }
    Image picture = pixels.cropped(area);
    if (picture.empty()) return failure("cannot render frame");
    Image image = scaledWithin(picture, maxDim);
    std::optional<std::string> data = png ? ImageCodec::encodePNG(image) : ImageCodec::encodeJPEG(image, 80);
    if (!data) return failure("cannot encode");

    double now = nowMs(clock);
    WinInfo info = capture.info();
    Json fields{{"ok", true},
                {"w", image.width},
                {"h", image.height},
                {"fw", picture.width},
                {"fh", picture.height},
                {"content", content.json()},
                {"window",
                 {{"id", capture.windowID()},
                  {"w", pixels.width},
                  {"h", pixels.height},
                  {"owner", info.owner},
                  {"title", info.title}}},
                {"age_ms", wholeMs(now - frame->at)},
                {"still_ms", wholeMs(now - capture.lastChange())},
                {"frames", capture.frames()},
                {"mime", png ? "image/png" : "image/jpeg"}};
    if (withOCR) fields["ocr"] = recognize(picture);
    return {std::move(fields), std::move(data)};
}

} // namespace velotrine
