// Tesseract's LSTM engine with the English model, set up for phone screens.
#include "platform/vision/TesseractEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <mutex>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace velotrine {

namespace {

// The English model reads a line scaled to 36 pixels high: a line handed over at about this
// height loses nothing, and Tesseract's own look at the line (its blobs, its words) costs least.
constexpr int kLineHeight = 40;
// Below this, area averaging; above it a line is handed over as it is, never enlarged.
constexpr double kLargestReduction = 0.7;
// White around a line, as a share of its height: Tesseract finds the ends of a line best with a margin.
constexpr double kMargin = 0.25;
// Pixels the layout's boxes may cut off the anti-aliased edges of letters, as a share of a line's height.
constexpr double kBleed = 0.08;
// A phone screen at 3x is about 460 pixels to the inch; giving any fixed figure also stops
// Tesseract from estimating one and saying so on standard error.
constexpr const char* kScreenDPI = "300";

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// The picture `divisor` times smaller, every pixel the mean of the pixels it covers.
GreyImage reduced(const GreyImage& grey, int divisor) {
    GreyImage small{grey.width / divisor, grey.height / divisor, {}};
    small.pixels.resize(static_cast<std::size_t>(small.width) * static_cast<std::size_t>(small.height));
    std::vector<int> sums(static_cast<std::size_t>(small.width));
    int area = divisor * divisor;
    for (int y = 0; y < small.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < divisor; ++dy) {
            const std::uint8_t* row = grey.pixels.data() + static_cast<std::size_t>(y * divisor + dy) * grey.width;
            for (int x = 0; x < small.width; ++x)
                for (int dx = 0; dx < divisor; ++dx) sums[static_cast<std::size_t>(x)] += row[x * divisor + dx];
        }
        std::uint8_t* out = small.pixels.data() + static_cast<std::size_t>(y) * small.width;
        for (int x = 0; x < small.width; ++x) out[x] = static_cast<std::uint8_t>(sums[static_cast<std::size_t>(x)] / area);
    }
    return small;
}

// The part of the picture on white, with `margin` white pixels on every side.
PixPtr canvasOf(const GreyImage& grey, PixelRect part, int margin) {
    PixPtr pix(pixCreate(part.width + 2 * margin, part.height + 2 * margin, 8));
    pixSetAll(pix.get());
    l_uint32* data = pixGetData(pix.get());
    int wordsPerLine = pixGetWpl(pix.get());
    for (int y = 0; y < part.height; ++y) {
        const std::uint8_t* source = grey.pixels.data() + static_cast<std::size_t>(part.y + y) * grey.width + part.x;
        l_uint32* line = data + static_cast<std::ptrdiff_t>(y + margin) * wordsPerLine;
        for (int x = 0; x < part.width; ++x) SET_DATA_BYTE(line, x + margin, source[x]);
    }
    return pix;
}

PixelRect grown(PixelRect line, const GreyImage& grey) {
    int bleed = std::max(2, static_cast<int>(std::lround(kBleed * line.height)));
    int left = std::max(0, line.x - bleed), top = std::max(0, line.y - bleed);
    int right = std::min(grey.width, line.x + line.width + bleed);
    int bottom = std::min(grey.height, line.y + line.height + bleed);
    return {left, top, right - left, bottom - top};
}

LayoutLine lineAt(tesseract::PageIterator& words, int divisor) {
    LayoutLine line;
    float rowHeight = 0, descenders = 0, ascenders = 0;
    words.RowAttributes(&rowHeight, &descenders, &ascenders);
    line.xHeight = static_cast<double>(rowHeight - ascenders + descenders) * divisor;
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (words.BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
            line.words.push_back({left * divisor, top * divisor, (right - left) * divisor, (bottom - top) * divisor});
    } while (!words.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD) &&
             words.Next(tesseract::RIL_WORD));
    return line;
}

// The words Tesseract read on a canvas that shows `part` of the screen with `margin` around it,
// scaled by `scale`, with their boxes back in the screen's pixels.
ReadLine readLine(tesseract::TessBaseAPI& api, PixelRect part, int margin, double scale) {
    ReadLine read;
    std::unique_ptr<tesseract::ResultIterator> words(api.GetIterator());
    if (!words) return read;
    auto onScreen = [&](int at, int origin) { return origin - margin + static_cast<int>(std::lround(at / scale)); };
    do {
        std::unique_ptr<char[]> text(words->GetUTF8Text(tesseract::RIL_WORD));
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!text || !words->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) continue;
        int x = onScreen(left, part.x), y = onScreen(top, part.y);
        read.words.push_back({text.get(), words->Confidence(tesseract::RIL_WORD) / 100.0f,
                              {x, y, onScreen(right, part.x) - x, onScreen(bottom, part.y) - y}});
    } while (words->Next(tesseract::RIL_WORD));
    return read;
}

// Parameters that all engines share, set once before the first engine starts: an engine that sets
// them while another reads them would race with it.
void setSharedParameters() {
    tesseract::TessBaseAPI api;
    // Tesseract's own warnings go to a file of its choice; nobody reads them in a tool's output.
    api.SetVariable("debug_file", "/dev/null");
    // Screens are set in proportional fonts: looking for a fixed pitch in every row costs a fifth
    // of the layout and finds none.
    api.SetVariable("textord_all_prop", "1");
}

void setEngineParameters(tesseract::TessBaseAPI& api) {
    api.SetVariable("user_defined_dpi", kScreenDPI);
    // The picture already comes as dark text on white (TextPolarity): reading each doubtful line a
    // second time inverted would cost a third of the time and find nothing new.
    api.SetVariable("tessedit_do_invert", "0");
}

std::once_flag sharedParametersSet;

} // namespace

std::unique_ptr<TesseractEngine> TesseractEngine::start() {
    std::call_once(sharedParametersSet, setSharedParameters);
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    if (api->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) return nullptr;
    setEngineParameters(*api);
    return std::unique_ptr<TesseractEngine>(new TesseractEngine(std::move(api)));
}

std::unique_ptr<TesseractEngine> TesseractEngine::startForLayout() {
    std::call_once(sharedParametersSet, setSharedParameters);
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    api->InitForAnalysePage();
    setEngineParameters(*api);
    return std::unique_ptr<TesseractEngine>(new TesseractEngine(std::move(api)));
}

TesseractEngine::TesseractEngine(std::unique_ptr<tesseract::TessBaseAPI> api) : api_(std::move(api)) {}

TesseractEngine::~TesseractEngine() = default;

std::vector<LayoutLine> TesseractEngine::layout(const GreyImage& screen, int divisor) {
    GreyImage small;
    const GreyImage& laid = divisor > 1 ? (small = reduced(screen, divisor)) : screen;
    std::vector<LayoutLine> lines;
    if (laid.width <= 0 || laid.height <= 0) return lines;
    api_->SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    api_->SetImage(laid.pixels.data(), laid.width, laid.height, 1, laid.width);
    std::unique_ptr<tesseract::PageIterator> words(api_->AnalyseLayout());
    if (words) {
        do {
            lines.push_back(lineAt(*words, divisor));
        } while (words->Next(tesseract::RIL_TEXTLINE));
    }
    api_->Clear();
    return lines;
}

std::optional<ReadLine> TesseractEngine::read(const GreyImage& screen, PixelRect line) {
    PixelRect part = grown(line, screen);
    int margin = static_cast<int>(std::lround(kMargin * part.height));
    PixPtr canvas = canvasOf(screen, part, margin);
    double scale = static_cast<double>(kLineHeight) / part.height;
    if (scale < kLargestReduction)
        canvas.reset(pixScaleAreaMap(canvas.get(), static_cast<float>(scale), static_cast<float>(scale)));
    else
        scale = 1;
    if (!canvas) return std::nullopt;
    api_->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    api_->SetImage(canvas.get());
    std::optional<ReadLine> read;
    if (api_->Recognize(nullptr) == 0) read = readLine(*api_, part, margin, scale);
    api_->Clear();
    return read;
}

} // namespace velotrine
