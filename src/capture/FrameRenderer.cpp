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

// The part of the frame scaled so that its longer side is `maxDim`; the part as it is when it is
// within that already, or when the scaled size comes to nothing or can't be made.
Image scaledWithin(const Image& frame, PixelRect part, std::int64_t maxDim) {
    const double s = static_cast<double>(maxDim) / std::max(part.width, part.height);
    const double width = std::round(s * part.width);
    const double height = std::round(s * part.height);
    if (s < 1 && width >= 1 && height >= 1) {
        Image scaled = ImageScaler::scaled(frame, part, static_cast<int>(width), static_cast<int>(height));
        if (!scaled.empty()) return scaled;
    }
    return frame.cropped(part);
}

} // namespace

FramePicture framePicture(WindowCapture& capture, std::int64_t maxDim, bool crop) {
    FramePicture picture;
    std::optional<WindowCapture::Frame> frame = capture.latest();
    if (!frame) {
        picture.error = "no frame yet from the AirPlay window";
        return picture;
    }
    picture.frame = *frame;
    const Image& pixels = *frame->pixels;
    picture.content = capture.content(pixels);
    PixelRect area{0, 0, pixels.width, pixels.height};
    if (crop) {
        const Rect& rect = picture.content.rect;
        area = {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width), static_cast<int>(rect.height)};
    }
    picture.area = pixels.within(area);
    if (picture.area.width < 1 || picture.area.height < 1) {
        picture.error = "cannot render frame";
        return picture;
    }
    picture.image = scaledWithin(pixels, picture.area, maxDim);
    return picture;
}

RenderedFrame renderFrame(WindowCapture& capture, std::int64_t maxDim, bool png, bool crop, bool withOCR,
                          const Clock& clock) {
    const FramePicture picture = framePicture(capture, maxDim, crop);
    if (picture.error) return failure(picture.error);
    const Image& image = picture.image;
    std::optional<std::string> data = png ? ImageCodec::encodePNG(image) : ImageCodec::encodeJPEG(image, 80);
    if (!data) return failure("cannot encode");

    double now = nowMs(clock);
    WinInfo info = capture.info();
    const Image& pixels = *picture.frame.pixels;
    Json fields{{"ok", true},
                {"w", image.width},
                {"h", image.height},
                {"fw", picture.area.width},
                {"fh", picture.area.height},
                {"content", picture.content.json()},
                {"window",
                 {{"id", capture.windowID()},
                  {"w", pixels.width},
                  {"h", pixels.height},
                  {"owner", info.owner},
                  {"title", info.title}}},
                {"age_ms", wholeMs(now - picture.frame.at)},
                {"still_ms", wholeMs(now - capture.lastChange())},
                {"frames", capture.frames()},
                {"mime", png ? "image/png" : "image/jpeg"}};
    if (withOCR) {
        const bool unscaled = image.width == picture.area.width && image.height == picture.area.height;
        fields["ocr"] = recognize(unscaled ? image : pixels.cropped(picture.area));
    }
    return {std::move(fields), std::move(data)};
}

} // namespace velotrine
