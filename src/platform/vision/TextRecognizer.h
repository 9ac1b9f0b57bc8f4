// The text-recognition layer: one image in, recognised lines out, in the shape Vision gives them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine {

// A line's box normalised to the image: 0 to 1, origin at the bottom-left corner.
struct NormalisedBox {
    double minX = 0;
    double minY = 0;
    double width = 0;
    double height = 0;
    double maxY() const { return minY + height; }
};

struct TextCandidate {
    std::string string;
    float confidence = 0; // 0 to 1, single precision as the recognizer keeps it
};

// One recognised line with its candidates, best first (possibly none).
struct TextObservation {
    NormalisedBox box;
    std::vector<TextCandidate> candidates;
};

// The observations of one run, or why the recognizer could not run (no language data, an engine
// error): callers that must not take a broken recognizer for an empty screen look at `error`.
struct TextRecognitionResult {
    std::vector<TextObservation> observations;
    std::optional<std::string> error;
};

class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;
    // Recognises at the careful level with language correction on (the only settings the program
    // uses). Synchronous; safe to call from several threads at once.
    virtual TextRecognitionResult perform(const Image& image) = 0;
    // The same for work that nobody waits on (the app's periodic look at the phone's screen): it
    // may take longer, and keeps no more of the recognizer busy or warm than one reader.
    virtual TextRecognitionResult performInBackground(const Image& image) { return perform(image); }
    // A recognition will follow soon: a one-shot command calls this before it reads its picture,
    // so that the recognizer gets ready meanwhile.
    virtual void prepare() {}

    // The recognizer of the process: Tesseract, also with the simulated phone (whose screens are
    // real pictures, so that what the engine reads of them is what it would read of a phone's).
    static TextRecognizer& shared();

    // Called once as the process ends, before exit: recognition that is still getting ready stops
    // there, so that nothing reads the recognizer's shared data while exit destroys it.
    static void prepareForExit();
};

} // namespace velotrine
