// The newest frame of a capture as an image for clients: the phone's picture cut out, scaled, encoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "capture/WindowCapture.h"
#include "util/JsonWriter.h"

namespace velotrine {

struct RenderedFrame {
    // {"ok": true, "w", "h", "fw", "fh", "content", "window", "age_ms", "still_ms", "frames",
    // "mime"[, "ocr"]} or {"ok": false, "error"}.
    Json fields;
    // The encoded image, when "ok" is true.
    std::optional<std::string> data;
    bool ok() const { return data.has_value(); }
};

// `maxDim` limits the longer side (a picture already within it is not scaled); `crop` cuts the
// phone's picture out of the window; `withOCR` adds the text lines of the unscaled picture.
RenderedFrame renderFrame(WindowCapture& capture, std::int64_t maxDim, bool png, bool crop, bool withOCR,
                          const Clock& clock = SystemClock::shared());

} // namespace velotrine
