// Picks the recognizer backend once per process.
#include "platform/vision/TextRecognizer.h"

#include <cstdlib>
#include <string_view>

#include "platform/sim/SimulatedTextRecognizer.h"
#include "platform/vision/TesseractRecognizer.h"

namespace velotrine {

TextRecognizer& TextRecognizer::shared() {
    static TextRecognizer* const recognizer = [] () -> TextRecognizer* {
        const char* platform = std::getenv("VELOTRINE_PLATFORM");
        if (platform && std::string_view(platform) == "sim") return &SimulatedTextRecognizer::shared();
        return new TesseractRecognizer();
    }();
    return *recognizer;
}

} // namespace velotrine
