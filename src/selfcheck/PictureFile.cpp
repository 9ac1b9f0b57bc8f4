#include "selfcheck/PictureFile.h"

#include "platform/image/ImageCodec.h"
#include "ui/design/QtPixels.h"
#include "util/Files.h"

namespace velotrine::PictureFile {

std::optional<std::string> write(const std::string& path, const QImage& picture) {
    const auto png = ImageCodec::encodePNG(QtPixels::toImage(picture));
    if (!png) return "can't encode the picture as PNG";
    return Files::writeAtomically(path, *png);
}

} // namespace velotrine::PictureFile
