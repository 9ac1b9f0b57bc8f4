// "ocr" on top of loadImage and recognize.
#include "capture/OCRCommand.h"

#include "capture/TextRecognition.h"
#include "capture/ToolOutput.h"
#include "engine/Fail.h"
#include "platform/image/ImageCodec.h"
#include "util/Files.h"

namespace velotrine {

void ocr(const std::string& path) {
    TextRecognizer& recognizer = TextRecognizer::shared();
    // The recognizer gets ready while the picture is decoded (read as loadImage reads it); a file
    // that cannot be read starts nothing.
    std::optional<std::string> bytes = Files::read(path);
    if (bytes) recognizer.prepare();
    std::optional<Image> image = bytes ? ImageCodec::decode(*bytes) : std::nullopt;
    if (!image) fail("cannot read " + path);
    out(Json(recognize(*image, recognizer)));
}

} // namespace velotrine
