// One Tesseract engine set up for phone screens: the layout of a whole screen, and the reading of one line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/vision/TextPolarity.h"
#include "platform/vision/TextRegions.h"

namespace tesseract {
class TessBaseAPI;
}

namespace velotrine {

struct ReadWord {
    std::string text;
    float confidence = 0; // 0 to 1
    PixelRect box;        // in pixels of the screen
};

// The words Tesseract read on one line, left to right (none when it read nothing).
struct ReadLine {
    std::vector<ReadWord> words;
};

// Not thread-safe: one thread at a time uses an engine (TesseractPool gives each its own thread).
class TesseractEngine {
public:
    // An engine with the English LSTM model, or nothing when Tesseract finds no language data.
    static std::unique_ptr<TesseractEngine> start();
    // An engine that only lays screens out (it reads no lines): it loads no model, so it starts in
    // about a millisecond, and lays out as a full engine does.
    static std::unique_ptr<TesseractEngine> startForLayout();
    ~TesseractEngine();

    // The lines of the screen (prepared as dark text on light), laid out on a copy `divisor`
    // times smaller: phone screens hold one column, so the whole screen is one block.
    std::vector<LayoutLine> layout(const GreyImage& screen, int divisor);

    // The text of one line of the screen, scaled so that its height suits the model; nothing when
    // Tesseract fails.
    std::optional<ReadLine> read(const GreyImage& screen, PixelRect line);

private:
    explicit TesseractEngine(std::unique_ptr<tesseract::TessBaseAPI> api);
    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

} // namespace velotrine
