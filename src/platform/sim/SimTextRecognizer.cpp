// The scripted recognizer.
#include "platform/sim/SimTextRecognizer.h"

namespace velotrine {

void SimTextRecognizer::setResult(TextRecognitionResult result) {
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
}

TextRecognitionResult SimTextRecognizer::perform(const Image&) {
    std::lock_guard lock(mutex_);
    ++performed_;
    return result_;
}

int SimTextRecognizer::performed() {
    std::lock_guard lock(mutex_);
    return performed_;
}

} // namespace velotrine
