// Turns the raw frames of a capture device (BGR32, YUYV or Motion-JPEG) into BGRA pictures.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/image/Image.h"
#include "platform/video/CaptureFrame.h"

namespace velotrine::FrameConverter {

enum class PixelFormat {
    bgr32, // B, G, R, then a byte that is not trusted to be alpha
    yuyv,  // 4:2:2, Y0 U Y1 V for each two pixels, BT.601 studio range
    mjpeg, // each frame one JPEG picture
};

// Whether `bytes` hold a frame of width × height: every row for BGR32 and YUYV; for Motion-JPEG
// a picture whose header gives that size (the rest is read only by a conversion).
// `bytesPerRow` 0 means rows without padding.
bool holdsFrame(PixelFormat format, std::string_view bytes, int width, int height, std::size_t bytesPerRow = 0);

// The frame as an opaque BGRA picture of width × height; nothing when it does not hold such a
// frame or a JPEG frame cannot be decoded.
std::optional<Image> toBGRA(PixelFormat format, std::string_view bytes, int width, int height,
                            std::size_t bytesPerRow = 0);

// A copy of the frame, taken now because the driver refills its buffer, that is converted when
// its picture is first read; nothing when it does not hold a frame of width × height.
SharedFrame deferred(PixelFormat format, std::string_view bytes, int width, int height, std::size_t bytesPerRow = 0);

} // namespace velotrine::FrameConverter
