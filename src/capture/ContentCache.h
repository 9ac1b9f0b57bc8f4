// Keeps the detected phone picture steady from frame to frame: a weaker answer that stays
// within the kept one does not move it.
#pragma once

#include <optional>
#include <string>

#include "capture/ContentRect.h"

namespace velotrine {

class ContentCache {
public:
    // The answer to hand out for a fresh detection in a frame of width × height pixels: the kept
    // one when the fresh one is not "edges", has the kept orientation and lies within the kept
    // rectangle grown by 3 pixels (or is "blank"); otherwise the fresh one, kept unless "blank".
    ContentRect steady(const ContentRect& found, int width, int height);
    // The orientation of the kept answer, to favour in the next detection.
    const std::optional<std::string>& lastOrientation() const { return lastOrientation_; }

private:
    struct Kept {
        int width;
        int height;
        ContentRect content;
    };
    std::optional<Kept> cached_;
    std::optional<std::string> lastOrientation_;
};

} // namespace velotrine
