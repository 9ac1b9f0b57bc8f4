// Picks the recognizer backend once per process.
#include "platform/vision/TextRecognizer.h"

#include "platform/sim/SimTextRecognizer.h"
#include "platform/sim/Simulation.h"
#include "platform/vision/TesseractRecognizer.h"

namespace velotrine {

TextRecognizer& TextRecognizer::shared() {
    static TextRecognizer* const recognizer = Simulation::enabled()
                                                  ? static_cast<TextRecognizer*>(&SimTextRecognizer::shared())
                                                  : new TesseractRecognizer();
    return *recognizer;
}

} // namespace velotrine
