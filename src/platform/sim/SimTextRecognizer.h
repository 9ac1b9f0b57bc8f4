// A recognizer that answers what it was told to, for tests that need fixed recognition results.
#pragma once

#include <mutex>

#include "platform/vision/TextRecognizer.h"

namespace velotrine {

class SimTextRecognizer final : public TextRecognizer {
public:
    // Every later `perform` answers `result`, whatever the image (initially no lines, no error).
    void setResult(TextRecognitionResult result);
    TextRecognitionResult perform(const Image& image) override;
    // How many pictures it has been asked to read.
    int performed();

private:
    std::mutex mutex_;
    TextRecognitionResult result_;
    int performed_ = 0;
};

} // namespace velotrine
