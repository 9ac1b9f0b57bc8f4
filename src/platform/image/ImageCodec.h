// PNG and JPEG encoding and decoding of pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/image/Image.h"

namespace velotrine::ImageCodec {

// Opaque RGB PNG at zlib level 1 with the SUB filter: a phone screen in a few tens of milliseconds.
std::optional<std::string> encodePNG(const Image& image);
// Baseline JPEG, 4:2:0; quality 80 is the program's "lossy quality 0.8".
std::optional<std::string> encodeJPEG(const Image& image, int quality = 80);
// PNG or JPEG bytes (told apart by their signature); nothing for other formats or broken data.
std::optional<Image> decode(std::string_view bytes);
// The picture in the file at `path`; nothing when it cannot be read or decoded.
std::optional<Image> load(const std::string& path);

// A file name ending in ".png" (any case) means PNG; anything else JPEG.
bool namesPNG(std::string_view path);

} // namespace velotrine::ImageCodec
