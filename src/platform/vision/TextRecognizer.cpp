// The recognizer backend of the process.
#include "platform/vision/TextRecognizer.h"

#include "platform/vision/TesseractRecognizer.h"

namespace velotrine {

TextRecognizer& TextRecognizer::shared() {
    static TextRecognizer* const recognizer = new TesseractRecognizer();
    return *recognizer;
}

void TextRecognizer::prepareForExit() { TesseractPool::endStarts(); }

} // namespace velotrine
