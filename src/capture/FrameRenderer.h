// The newest frame of a capture as an image for clients: the phone's picture cut out, scaled, encoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "capture/WindowCapture.h"
#include "util/JsonWriter.h"

namespace velotrine {

// The pixels a rendering encodes, before it encodes them.
struct FramePicture {
    WindowCapture::Frame frame; // the newest frame they were cut from
    ContentRect content;        // where the phone's picture lies in it
    PixelRect area;             // the part shown: the phone's picture when cropping, else the whole frame
    Image image;                // that part, scaled down to the longest edge asked for
    const char* error = nullptr; // why there is no picture: "no frame yet from the AirPlay window", "cannot render frame"
};

// `maxDim` limits the longer side (a picture already within it is not scaled); `crop` cuts the
// phone's picture out of the window. The picture is cut and scaled in one step.
FramePicture framePicture(WindowCapture& capture, std::int64_t maxDim, bool crop);

struct RenderedFrame {
    // {"ok": true, "w", "h", "fw", "fh", "content", "window", "age_ms", "still_ms", "frames",
    // "mime"[, "ocr"]} or {"ok": false, "error"}.
    Json fields;
    // The encoded image, when "ok" is true.
    std::optional<std::string> data;
    bool ok() const { return data.has_value(); }
};

// The frame picture encoded, with its metadata; `withOCR` adds the text lines of the unscaled picture.
RenderedFrame renderFrame(WindowCapture& capture, std::int64_t maxDim, bool png, bool crop, bool withOCR,
                          const Clock& clock = SystemClock::shared());

} // namespace velotrine
