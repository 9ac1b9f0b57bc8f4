// Turns the raw frames of a capture device (BGR32, YUYV or Motion-JPEG) into BGRA pictures.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/image/Image.h"

namespace velotrine::FrameConverter {

enum class PixelFormat {
    bgr32, // B, G, R, then a byte that is not trusted to be alpha
    yuyv,  // 4:2:2, Y0 U Y1 V for each two pixels, BT.601 studio range
    mjpeg, // each frame one JPEG picture
};

// The frame as an opaque BGRA picture of width × height; nothing when the buffer is too short
// for the size, the size is not positive, or a JPEG frame cannot be decoded.
// `bytesPerRow` 0 means rows without padding.
std::optional<Image> toBGRA(PixelFormat format, std::string_view bytes, int width, int height,
                            std::size_t bytesPerRow = 0);

} // namespace velotrine::FrameConverter
