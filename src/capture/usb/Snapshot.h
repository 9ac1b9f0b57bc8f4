// One picture of a frame source written to a file, and the record that says how it went.
#pragma once

#include <cstdint>
#include <string>

#include "capture/usb/FrameSource.h"
#include "engine/SnapshotSize.h"
#include "util/JsonWriter.h"

namespace velotrine {

// {"ok": true, "w", "h" (written), "fw", "fh" (the frame), "age_ms"[, "ocr"]} or {"ok": false,
// "error": text}. PNG when the path ends in ".png" (any case), JPEG otherwise. The lines of
// `withOCR` are read from the full-size frame. A longest edge below 1 pixel is refused.
Json snap(FrameSource& source, const std::string& path, std::int64_t maxDim, bool withOCR);

// The frame's size scaled so that its longer side is at most `maxDim`, each side rounded up to
// whole pixels from the exact quotient (so 1206 × 2622 at 11 gives 6 × 11, never 12).
PixelSize scaledExtent(int width, int height, std::int64_t maxDim);

} // namespace velotrine
