// The Linux text recognizer: Tesseract's LSTM engine with the English model, on a pool of engines.
#pragma once

#include "platform/vision/TesseractPool.h"
#include "platform/vision/TextRecognizer.h"

namespace velotrine {

class TesseractRecognizer final : public TextRecognizer {
public:
    // Engines enough for the lines of a screen to be read a few at a time on a machine of many
    // cores, and few enough to leave cores for the rest of the program.
    static int defaultEngines();

    // The pool's idle time is read on `clock` and its spare engines given back on `timers`.
    explicit TesseractRecognizer(int engines = defaultEngines(), const Clock& clock = SystemClock::shared(),
                                 MainQueue& timers = MainQueue::shared());

    // One layout pass over the screen, then its lines read in parallel on the pool's engines;
    // callers on several threads share the engines. When the engines cannot start (no language
    // data) every call answers the error.
    TextRecognitionResult perform(const Image& image) override;
    // The same on one engine, the picture prepared on the caller's thread.
    TextRecognitionResult performInBackground(const Image& image) override;
    // Starts the engines.
    void prepare() override;

private:
    TextRecognitionResult recognise(const Image& image, bool alone);
    // Every region's line, each read on the first engine free, or all of them on one engine when
    // `alone`; the error when the engines cannot start.
    std::optional<std::string> readAll(const GreyImage& screen, const std::vector<PixelRect>& regions,
                                       std::vector<std::optional<ReadLine>>& reads, bool alone);

    TesseractPool pool_;
};

} // namespace velotrine
