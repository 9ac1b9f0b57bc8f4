// "ocr" on top of decodeImageOrFail and recognize.
#include "capture/OCRCommand.h"

#include "capture/ImageFile.h"
#include "capture/TextRecognition.h"
#include "capture/ToolOutput.h"
#include "util/Files.h"

namespace velotrine {

void ocr(const std::string& path) {
    TextRecognizer& recognizer = TextRecognizer::shared();
    // The recognizer gets ready while the picture is decoded; a file that cannot be read starts nothing.
    const std::optional<std::string> bytes = Files::read(path);
    if (bytes) recognizer.prepare();
    out(Json(recognize(decodeImageOrFail(path, bytes), recognizer)));
}

} // namespace velotrine
