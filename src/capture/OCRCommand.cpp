// "ocr" on top of loadImageOrFail and recognize.
#include "capture/OCRCommand.h"

#include "capture/ImageFile.h"
#include "capture/TextRecognition.h"
#include "capture/ToolOutput.h"

namespace velotrine {

void ocr(const std::string& path) {
    out(Json(recognize(loadImageOrFail(path))));
}

} // namespace velotrine
