// From the recognizer's normalised observations to the program's line records.
#include "capture/TextRecognition.h"

#include <algorithm>
#include <cmath>

#include "platform/image/ImageCodec.h"

namespace velotrine {

std::vector<OCRLine> linesFromObservations(const std::vector<TextObservation>& observations, int width, int height) {
    std::vector<OCRLine> lines;
    double w = width, h = height;
    for (const TextObservation& observation : observations) {
        if (observation.candidates.empty()) continue;
        const TextCandidate& best = observation.candidates.front();
        const NormalisedBox& box = observation.box;
        lines.push_back(makeOCRLine(best.string, static_cast<double>(best.confidence), std::round(box.minX * w),
                                    std::round((1 - box.maxY()) * h), std::round(box.width * w),
                                    std::round(box.height * h)));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const OCRLine& a, const OCRLine& b) {
        double ay = a["y"].get<double>(), by = b["y"].get<double>();
        if (ay != by) return ay < by;
        return a["x"].get<double>() < b["x"].get<double>();
    });
    return lines;
}

namespace {

std::optional<std::vector<OCRLine>> linesOf(const TextRecognitionResult& result, const Image& image) {
    if (result.error) return std::nullopt;
    return linesFromObservations(result.observations, image.width, image.height);
}

} // namespace

std::optional<std::vector<OCRLine>> recognizeChecked(const Image& image, TextRecognizer& recognizer) {
    return linesOf(recognizer.perform(image), image);
}

std::vector<OCRLine> recognize(const Image& image, TextRecognizer& recognizer) {
    return recognizeChecked(image, recognizer).value_or(std::vector<OCRLine>{});
}

std::vector<OCRLine> recognizeInBackground(const Image& image, TextRecognizer& recognizer) {
    return linesOf(recognizer.performInBackground(image), image).value_or(std::vector<OCRLine>{});
}

std::optional<Image> loadImage(const std::string& path) {
    return ImageCodec::load(path);
}

} // namespace velotrine
