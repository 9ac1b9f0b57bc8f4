// One frame of a capture: its size is known on arrival, its BGRA picture is made when first read.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/image/Image.h"

namespace velotrine {

class CaptureFrame {
public:
    // Makes the picture; nothing when the frame's bytes turn out to hold none.
    using Render = std::function<std::optional<Image>()>;

    CaptureFrame(int width, int height, Render render);
    // A frame whose picture is already made; nothing for no picture.
    static std::shared_ptr<const CaptureFrame> of(SharedImage picture);

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture: the first caller makes it (callers at the same time wait for that) and it is
    // kept; nothing when it cannot be made.
    SharedImage picture() const;

private:
    const int width_;
    const int height_;
    mutable std::once_flag made_;
    mutable Render render_; // dropped once it has run, and with it the raw frame it holds
    mutable SharedImage picture_;
};

// The newest frame of a capture, handed out without copying.
using SharedFrame = std::shared_ptr<const CaptureFrame>;

} // namespace velotrine
