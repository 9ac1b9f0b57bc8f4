// Cutting the layout's lines into runs of words, and leaving out the runs that are shapes.
#include "platform/vision/TextRegions.h"

#include <algorithm>
#include <cstddef>

namespace velotrine::TextRegions {

namespace {

// Word spaces, side bearings included, stay under an x-height; an app icon stands about one and a
// half x-heights from its label, a value much further from its label.
constexpr double kFarApart = 1.2;
// Text covers well under half of its own box (a bold title about 40 %); a bar or a filled shape
// covers most of it.
constexpr double kMostlyInk = 0.6;
// Prepared grey darker than this is ink.
constexpr std::uint8_t kInk = 128;

PixelRect clipped(PixelRect box, const GreyImage& screen) {
    int left = std::clamp(box.x, 0, screen.width), top = std::clamp(box.y, 0, screen.height);
    int right = std::clamp(box.x + box.width, left, screen.width);
    int bottom = std::clamp(box.y + box.height, top, screen.height);
    return {left, top, right - left, bottom - top};
}

bool mostlyInk(const GreyImage& screen, PixelRect box) {
    // A lone l or I is ink from edge to edge of its narrow box, and still a letter.
    if (box.width * 2 < box.height) return false;
    std::size_t ink = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        const std::uint8_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
        ink += static_cast<std::size_t>(std::count_if(row + box.x, row + box.x + box.width,
                                                      [](std::uint8_t v) { return v < kInk; }));
    }
    return static_cast<double>(ink) >= kMostlyInk * box.width * box.height;
}

// An app icon, an avatar or the bare glyph of one: about square, level with the words that follow
// it on its row, and either a third taller than them and close to them, or about as tall and
// standing apart, further from them than its own width.
bool isIconBeside(PixelRect shape, PixelRect words) {
    bool square = shape.width * 10 >= shape.height * 7 && shape.width * 10 <= shape.height * 14;
    int middle = shape.y + shape.height / 2;
    bool level = middle >= words.y && middle <= words.y + words.height;
    int gap = words.x - (shape.x + shape.width);
    if (!square || !level || gap < 0 || gap > 3 * shape.width) return false;
    bool taller = shape.height * 10 >= words.height * 13;
    bool apart = gap > shape.width && shape.height * 10 >= words.height * 7;
    return taller || apart;
}

std::vector<PixelRect> withoutIcons(const std::vector<PixelRect>& runs) {
    std::vector<PixelRect> kept;
    for (const PixelRect& run : runs) {
        bool icon = std::any_of(runs.begin(), runs.end(), [&](const PixelRect& other) { return isIconBeside(run, other); });
        if (!icon) kept.push_back(run);
    }
    return kept;
}

double xHeightOf(const LayoutLine& line, PixelRect box) {
    return line.xHeight > 0 ? line.xHeight : box.height / 2.0;
}

} // namespace

PixelRect covering(PixelRect a, PixelRect b) {
    int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

std::vector<PixelRect> of(const std::vector<LayoutLine>& lines, const GreyImage& screen) {
    std::vector<PixelRect> regions;
    auto keep = [&](PixelRect run) {
        PixelRect box = clipped(run, screen);
        if (box.width > 0 && box.height > 0 && !mostlyInk(screen, box)) regions.push_back(box);
    };
    for (const LayoutLine& line : lines) {
        if (line.words.empty()) continue;
        PixelRect whole = line.words.front();
        for (const PixelRect& word : line.words) whole = covering(whole, word);
        double farApart = kFarApart * xHeightOf(line, whole);
        PixelRect run = line.words.front();
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const PixelRect& word = line.words[i];
            if (word.x - (run.x + run.width) > farApart) {
                keep(run);
                run = word;
            } else {
                run = covering(run, word);
            }
        }
        keep(run);
    }
    return withoutIcons(regions);
}

} // namespace velotrine::TextRegions
