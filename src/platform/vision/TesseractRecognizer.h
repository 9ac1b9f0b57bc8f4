// The Linux text recognizer: Tesseract's LSTM engine with the English model.
#pragma once

#include "platform/vision/TextRecognizer.h"

namespace velotrine {

class TesseractRecognizer final : public TextRecognizer {
public:
    // Tesseract's engine is not thread-safe: every thread gets its own, made on its first call
    // and kept until the thread ends. An engine that cannot start (no language data) is not tried
    // again on that thread; the first failure of the process is logged.
    TextRecognitionResult perform(const Image& image) override;
};

} // namespace velotrine
