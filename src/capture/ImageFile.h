// The picture file a command-line tool is given: read, or the tool ends saying why it can't be.
#pragma once

#include <optional>
#include <string>

#include "platform/image/Image.h"

namespace velotrine {

// The picture in the file at `path`, as `loadImage` reads it. When there is none the tool ends (status 1)
// with "cannot read " + the path as given + ": " + why: "no such file", "a folder, not an image",
// the system's reason for a file that can't be opened, or "not a PNG or JPEG image".
Image loadImageOrFail(const std::string& path);
// The same for the file's bytes once read (nothing when the file could not be read).
Image decodeImageOrFail(const std::string& path, const std::optional<std::string>& bytes);

} // namespace velotrine
