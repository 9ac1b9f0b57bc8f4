// Tesseract set up for phone screens and its results in Vision's shape.
#include "platform/vision/TesseractRecognizer.h"

#include <atomic>
#include <memory>
#include <string>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include "log/Log.h"
#include "platform/vision/TextPolarity.h"

namespace velotrine {

namespace {

// Lines Tesseract reads in colour bars, icons and photos come with confidences far below those
// of real text; anything under this is dropped as junk. It stays below the payment guard's own
// cut (0.3), so nothing the guard would have kept is lost.
constexpr float kJunkConfidence = 0.25f;

// A phone screen at 3x is about 460 pixels to the inch; giving any fixed figure also stops
// Tesseract from estimating one and saying so on standard error.
constexpr const char* kScreenDPI = "300";

struct Engine {
    std::unique_ptr<tesseract::TessBaseAPI> api;
    std::optional<std::string> error;
};

std::atomic<bool> failureLogged{false};

Engine startEngine() {
    Engine engine;
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    // Tesseract's own warnings go to a file of its choice; nobody reads them in a tool's output.
    std::vector<std::string> names{"debug_file"};
    std::vector<std::string> values{"/dev/null"};
    if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0) {
        engine.error = "text recognition cannot start: Tesseract found no English language data";
        if (!failureLogged.exchange(true)) log(*engine.error);
        return engine;
    }
    api->SetPageSegMode(tesseract::PSM_AUTO);
    api->SetVariable("user_defined_dpi", kScreenDPI);
    // The picture already comes as dark text on white (TextPolarity): reading each doubtful line a
    // second time inverted would cost a third of the time and find nothing new.
    api->SetVariable("tessedit_do_invert", "0");
    engine.api = std::move(api);
    return engine;
}

Engine& threadEngine() {
    thread_local Engine engine = startEngine();
    return engine;
}

std::string lineText(tesseract::ResultIterator& lines) {
    std::unique_ptr<char[]> text(lines.GetUTF8Text(tesseract::RIL_TEXTLINE));
    std::string out = text ? text.get() : "";
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\r") == std::string::npos;
}

std::vector<TextObservation> observationsOf(tesseract::TessBaseAPI& api, int width, int height) {
    std::vector<TextObservation> observations;
    std::unique_ptr<tesseract::ResultIterator> lines(api.GetIterator());
    if (!lines) return observations;
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!lines->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) continue;
        std::string text = lineText(*lines);
        float confidence = lines->Confidence(tesseract::RIL_TEXTLINE) / 100.0f;
        if (isBlank(text) || confidence < kJunkConfidence) continue;
        NormalisedBox box{static_cast<double>(left) / width, static_cast<double>(height - bottom) / height,
                          static_cast<double>(right - left) / width, static_cast<double>(bottom - top) / height};
        observations.push_back({box, {{std::move(text), confidence}}});
    } while (lines->Next(tesseract::RIL_TEXTLINE));
    return observations;
}

} // namespace

TextRecognitionResult TesseractRecognizer::perform(const Image& image) {
    TextRecognitionResult result;
    Engine& engine = threadEngine();
    if (!engine.api) {
        result.error = engine.error;
        return result;
    }
    if (image.empty()) return result;
    GreyImage grey = TextPolarity::darkTextOnLight(image);
    tesseract::TessBaseAPI& api = *engine.api;
    api.SetImage(grey.pixels.data(), grey.width, grey.height, 1, grey.width);
    if (api.Recognize(nullptr) != 0) {
        result.error = "text recognition failed";
    } else {
        result.observations = observationsOf(api, grey.width, grey.height);
    }
    api.Clear();
    return result;
}

} // namespace velotrine
