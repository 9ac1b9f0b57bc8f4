// Making a frame's picture once, on the first read.
#include "platform/video/CaptureFrame.h"

namespace velotrine {

CaptureFrame::CaptureFrame(int width, int height, Render render)
    : width_(width), height_(height), render_(std::move(render)) {}

SharedFrame CaptureFrame::of(SharedImage picture) {
    if (!picture) return nullptr;
    auto frame = std::make_shared<CaptureFrame>(picture->width, picture->height, nullptr);
    frame->picture_ = std::move(picture);
    return frame;
}

SharedImage CaptureFrame::picture() const {
    std::call_once(made_, [this] {
        if (!render_) return;
        if (auto image = render_()) picture_ = std::make_shared<const Image>(std::move(*image));
        render_ = nullptr;
    });
    return picture_;
}

} // namespace velotrine
