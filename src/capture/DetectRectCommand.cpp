// "detect-rect" on top of loadImageOrFail and the content detector.
#include "capture/DetectRectCommand.h"

#include "capture/ContentDetection.h"
#include "capture/ImageFile.h"
#include "capture/Option.h"
#include "capture/ToolOutput.h"
#include "engine/Fail.h"

namespace velotrine {

void detectRectCmd(const std::vector<std::string>& rest) {
    if (rest.empty() || rest.front().starts_with("--")) fail("usage: detect-rect <image> [--aspect W/H] [--prefer portrait|landscape]");
    const Image image = loadImageOrFail(rest[0]);
    auto hint = ContentDetection::parseAspect(option(rest, "--aspect"));
    auto prefer = option(rest, "--prefer");
    ContentRect found = withPixels(image, [&](const Pixels& pixels) {
        return ContentDetection::detectContent(pixels, hint, prefer);
    });
    out(found.json());
}

} // namespace velotrine
