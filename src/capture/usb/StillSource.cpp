// Loading the still image.
#include "capture/usb/StillSource.h"

#include "capture/TextRecognition.h"

namespace velotrine {

std::unique_ptr<StillSource> StillSource::open(const std::string& path) {
    std::optional<Image> image = loadImage(path);
    if (!image) return nullptr;
    return std::unique_ptr<StillSource>(new StillSource(path, std::make_shared<const Image>(std::move(*image))));
}

} // namespace velotrine
