// Tesseract set up for phone screens and its results in Vision's shape.
#include "platform/vision/TesseractRecognizer.h"

#include <algorithm>
#include <thread>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/vision/TextPolarity.h"
#include "platform/vision/TextRegions.h"

namespace velotrine {

namespace {

// Lines Tesseract reads in colour bars, icons and photos come with confidences far below those
// of real text; anything under this is dropped as junk. It stays below the payment guard's own
// cut (0.3), so nothing the guard would have kept is lost.
constexpr float kJunkConfidence = 0.25f;
// With one or two letters the model has no context: the glyph of an icon (a flower, an envelope)
// reads as "a", "2" or "J" with confidences up to about 0.89, where a real "OK", "On", "7" or
// "x" reads at 0.92 or more.
constexpr float kShortConfidence = 0.9f;
constexpr int kShortLength = 2;
constexpr float kEdgeConfidence = 0.9f;
// The layout pass needs the small print of a screen at five pixels or more to the x-height: a 3x
// phone screen (1206 pixels across, or about 1196 where the payment guard reads the AirPlay window
// at 2600 pixels on its long edge) is laid out at half size, a 2x one at full size.
constexpr int kLayoutWidth = 600;
constexpr int kMostEngines = 8;

template <class Counts>
int charactersThat(const std::string& text, Counts counts) {
    int count = 0;
    for (std::int32_t i = 0, length = static_cast<std::int32_t>(text.size()); i < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c >= 0 && counts(c)) ++count;
    }
    return count;
}

int lettersAndDigits(const std::string& text) {
    return charactersThat(text, [](UChar32 c) { return u_isalnum(c) != 0; });
}

// A word of punctuation alone at either end of a line, read without full confidence, is the rim
// of a pill or the glyph of an icon beside the words, not part of them. A currency sign standing
// apart from its amount ("12,50 €") stays.
bool isEdgeJunk(const ReadWord& word) {
    auto counts = [](UChar32 c) { return u_isalnum(c) || u_charType(c) == U_CURRENCY_SYMBOL; };
    return word.confidence < kEdgeConfidence && charactersThat(word.text, counts) == 0;
}

// Reads that are no text: nothing at all, a picture read as punctuation, or a shape read with the
// low confidence of a guess.
bool isJunk(const std::string& text, float confidence) {
    int letters = lettersAndDigits(text);
    if (letters == 0 || confidence < kJunkConfidence) return true;
    return letters <= kShortLength && confidence < kShortConfidence;
}

NormalisedBox normalised(PixelRect box, int width, int height) {
    double w = width, h = height;
    return {box.x / w, (height - box.y - box.height) / h, box.width / w, box.height / h};
}

// The line's words without the junk at its ends, as one observation: their text joined by spaces,
// the mean of their confidences (as Tesseract gives a line's) and the box around them; nothing
// when no text is left.
std::optional<TextObservation> observationOf(const ReadLine& line, int width, int height) {
    auto first = line.words.begin(), last = line.words.end();
    while (first != last && isEdgeJunk(*first)) ++first;
    while (last != first && isEdgeJunk(*(last - 1))) --last;
    if (first == last) return std::nullopt;
    std::string text;
    float sum = 0;
    PixelRect box = first->box;
    for (auto word = first; word != last; ++word) {
        text += (word == first ? "" : " ") + word->text;
        sum += word->confidence;
        box = TextRegions::covering(box, word->box);
    }
    float confidence = sum / static_cast<float>(last - first);
    if (isJunk(text, confidence)) return std::nullopt;
    return TextObservation{normalised(box, width, height), {{text, confidence}}};
}

int layoutDivisor(const GreyImage& screen) {
    return std::max(1, (std::min(screen.width, screen.height) + kLayoutWidth / 2) / kLayoutWidth);
}

// The model reads a line in steps along its length at a fixed height: the longest lines, for their
// height, go first, so that no long one is left to run alone at the end.
std::vector<std::size_t> longestFirst(const std::vector<PixelRect>& regions) {
    std::vector<std::size_t> order(regions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto steps = [&](std::size_t i) { return static_cast<double>(regions[i].width) / regions[i].height; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return steps(a) > steps(b); });
    return order;
}

// The reads in the layout's order, without the junk; an error when Tesseract failed on any line,
// since a screen read in part must not pass for the whole of it.
TextRecognitionResult observationsOf(const std::vector<std::optional<ReadLine>>& reads, int width, int height) {
    TextRecognitionResult result;
    for (const std::optional<ReadLine>& read : reads) {
        if (!read) return {{}, "text recognition failed"};
        if (auto observation = observationOf(*read, width, height)) result.observations.push_back(std::move(*observation));
    }
    return result;
}

} // namespace

int TesseractRecognizer::defaultEngines() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, kMostEngines);
}

TesseractRecognizer::TesseractRecognizer(int engines, const Clock& clock, MainQueue& timers) : pool_(engines, clock, timers) {}

TextRecognitionResult TesseractRecognizer::perform(const Image& image) { return recognise(image, false); }

TextRecognitionResult TesseractRecognizer::performInBackground(const Image& image) { return recognise(image, true); }

void TesseractRecognizer::prepare() { pool_.warmUp(); }

TextRecognitionResult TesseractRecognizer::recognise(const Image& image, bool alone) {
    auto onThePool = [this](int count, const std::function<void(int)>& part) { pool_.forEach(count, part); };
    GreyImage screen = alone ? TextPolarity::darkTextOnLight(image) : TextPolarity::darkTextOnLight(image, onThePool);
    std::vector<LayoutLine> lines;
    if (auto error = pool_.layOut([&](TesseractEngine& engine) { lines = engine.layout(screen, layoutDivisor(screen)); }))
        return {{}, error};
    std::vector<std::optional<ReadLine>> reads;
    if (auto error = readAll(screen, TextRegions::of(lines, screen), reads, alone)) return {{}, error};
    return observationsOf(reads, screen.width, screen.height);
}

std::optional<std::string> TesseractRecognizer::readAll(const GreyImage& screen, const std::vector<PixelRect>& regions,
                                                        std::vector<std::optional<ReadLine>>& reads, bool alone) {
    reads.assign(regions.size(), std::nullopt);
    const std::vector<std::size_t> order = longestFirst(regions);
    auto read = [&](TesseractEngine& engine, std::size_t i) { reads[i] = engine.read(screen, regions[i]); };
    std::vector<TesseractPool::Job> jobs;
    if (alone) {
        jobs.push_back([&](TesseractEngine& engine) {
            for (std::size_t i : order) read(engine, i);
        });
    } else {
        for (std::size_t i : order) jobs.push_back([&read, i](TesseractEngine& engine) { read(engine, i); });
    }
    return pool_.run(std::move(jobs));
}

} // namespace velotrine
