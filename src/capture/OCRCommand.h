// The "ocr" command: the recognised lines of an image file.
#pragma once

#include <string>

namespace velotrine {

// Prints the lines of the image at `path` as one JSON array; ends the process through `fail`
// with "cannot read " + path when the file is no readable image.
void ocr(const std::string& path);

} // namespace velotrine
