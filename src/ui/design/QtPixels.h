// Qt's pictures as the program's own images.
#pragma once

#include <QImage>

#include "platform/image/Image.h"

namespace velotrine::QtPixels {

// The picture's pixels, straight (not premultiplied) BGRA; an empty image for a null picture.
Image toImage(const QImage& picture);

} // namespace velotrine::QtPixels
