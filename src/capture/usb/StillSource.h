// One image file as a frame source: the same picture, never older than now.
#pragma once

#include <memory>

#include "capture/usb/FrameSource.h"

namespace velotrine {

class StillSource final : public FrameSource {
public:
    // The file's picture, decoded once; nothing when the file is no readable image.
    static std::unique_ptr<StillSource> open(const std::string& path);

    std::string name() const override { return "still image"; }
    std::string id() const override { return path_; }
    std::optional<SourceFrame> latest() override { return SourceFrame{image_, 0}; }

private:
    StillSource(std::string path, SharedImage image) : path_(std::move(path)), image_(std::move(image)) {}

    const std::string path_;
    const SharedImage image_;
};

} // namespace velotrine
