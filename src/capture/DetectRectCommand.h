// The "detect-rect" command: where the phone's picture lies in an image file.
#pragma once

#include <string>
#include <vector>

namespace velotrine {

// `rest`: the image path first, then "--aspect" W/H and "--prefer" orientation, both optional.
// Prints the content rectangle as JSON; a missing or unreadable image ends with the usage text.
void detectRectCmd(const std::vector<std::string>& rest);

} // namespace velotrine
