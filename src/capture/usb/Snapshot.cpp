// Scaling, encoding and writing a snapshot.
#include "capture/usb/Snapshot.h"

#include <algorithm>

#include "capture/TextRecognition.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"
#include "util/Files.h"

namespace velotrine {

namespace {

Json failure(std::string error) {
    return Json{{"ok", false}, {"error", std::move(error)}};
}

// side × maxDim / longest, rounded up, in whole numbers: floating point would let 11 / 2622 × 2622
// come out a hair above 11 and round up to 12.
int scaledSide(int side, std::int64_t maxDim, int longest) {
    std::int64_t product = static_cast<std::int64_t>(side) * maxDim;
    return static_cast<int>((product + longest - 1) / longest);
}

} // namespace

PixelSize scaledExtent(int width, int height, std::int64_t maxDim) {
    int longest = std::max(width, height);
    if (longest <= 0 || maxDim >= longest) return {width, height};
    return {scaledSide(width, maxDim, longest), scaledSide(height, maxDim, longest)};
}

Json snap(FrameSource& source, const std::string& path, std::int64_t maxDim, bool withOCR) {
    if (maxDim < 1) return failure("the longest edge must be at least 1 pixel");
    std::optional<SourceFrame> frame = source.latest();
    if (!frame || !frame->image) return failure("no frame yet from " + source.name() + " (is the iPhone unlocked?)");
    const Image& full = *frame->image;
    if (full.empty()) return failure("cannot render frame");

    PixelSize size = scaledExtent(full.width, full.height, maxDim);
    Image scaled;
    const Image* written = &full;
    if (size.width != full.width || size.height != full.height) {
        scaled = ImageScaler::scaled(full, size.width, size.height);
        if (scaled.empty()) return failure("cannot scale frame");
        written = &scaled;
    }
    auto bytes = ImageCodec::namesPNG(path) ? ImageCodec::encodePNG(*written) : ImageCodec::encodeJPEG(*written, 80);
    if (!bytes || Files::writeAtomically(path, *bytes)) return failure("cannot write " + path);

    Json result{{"ok", true},
                {"w", written->width},
                {"h", written->height},
                {"fw", full.width},
                {"fh", full.height},
                {"age_ms", static_cast<std::int64_t>(frame->ageMs)}};
    if (withOCR) result["ocr"] = recognize(full);
    return result;
}

} // namespace velotrine
