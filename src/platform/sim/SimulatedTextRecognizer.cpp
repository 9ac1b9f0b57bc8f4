// The scripted recognizer.
#include "platform/sim/SimulatedTextRecognizer.h"

namespace velotrine {

SimulatedTextRecognizer& SimulatedTextRecognizer::shared() {
    static auto* const recognizer = new SimulatedTextRecognizer();
    return *recognizer;
}

void SimulatedTextRecognizer::setResult(TextRecognitionResult result) {
    std::lock_guard lock(mutex_);
    result_ = std::move(result);
}

TextRecognitionResult SimulatedTextRecognizer::perform(const Image&) {
    std::lock_guard lock(mutex_);
    return result_;
}

} // namespace velotrine
