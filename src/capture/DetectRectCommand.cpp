// "detect-rect" on top of loadImage and the content detector.
#include "capture/DetectRectCommand.h"

#include "capture/ContentDetection.h"
#include "capture/Option.h"
#include "capture/TextRecognition.h"
#include "capture/ToolOutput.h"
#include "engine/Fail.h"

namespace velotrine {

void detectRectCmd(const std::vector<std::string>& rest) {
    std::optional<Image> image = rest.empty() ? std::nullopt : loadImage(rest[0]);
    if (!image) fail("usage: detect-rect <image> [--aspect W/H] [--prefer portrait|landscape]");
    auto hint = ContentDetection::parseAspect(option(rest, "--aspect"));
    auto prefer = option(rest, "--prefer");
    ContentRect found = withPixels(*image, [&](const Pixels& pixels) {
        return ContentDetection::detectContent(pixels, hint, prefer);
    });
    out(found.json());
}

} // namespace velotrine
