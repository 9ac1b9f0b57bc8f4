// Anything the USB tools can take a picture from: a phone's capture or a still image file.
#pragma once

#include <optional>
#include <string>

#include "platform/image/Image.h"

namespace velotrine {

struct SourceFrame {
    SharedImage image;
    double ageMs = 0; // how long ago the picture arrived
};

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // What the source is called in answers and messages.
    virtual std::string name() const = 0;
    virtual std::string id() const = 0;
    // The newest picture, or nothing before the first one.
    virtual std::optional<SourceFrame> latest() = 0;
};

} // namespace velotrine
