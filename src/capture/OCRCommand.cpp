// "ocr" on top of loadImage and recognize.
#include "capture/OCRCommand.h"

#include "capture/TextRecognition.h"
#include "capture/ToolOutput.h"
#include "engine/Fail.h"

namespace velotrine {

void ocr(const std::string& path) {
    std::optional<Image> image = loadImage(path);
    if (!image) fail("cannot read " + path);
    out(Json(recognize(*image)));
}

} // namespace velotrine
