// The pointer judgement: change where the pointer went and came from, less change elsewhere.
#include "app/PointerCheck.h"

#include <algorithm>

#include "platform/image/ImageScaler.h"

namespace velotrine::PointerCheck {

std::optional<std::vector<std::uint8_t>> gray(const Image& image, int width, int height) {
    std::vector<std::uint8_t> thumbnail = ImageScaler::grey(image, width, height);
    if (thumbnail.empty()) return std::nullopt;
    return thumbnail;
}

int changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, Point around) {
    return PointerChange::changed(before, after, around.x, around.y);
}

bool pointerMoved(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    // The same lowest score as the matching pass: 3.
    constexpr int lowestScore = 3;
    const int atProbes = std::min(changed(before, after, a), changed(before, after, b));
    const int elsewhere = std::max(changed(before, after, {a.x, b.y}), changed(before, after, {b.x, a.y}));
    return atProbes - elsewhere >= lowestScore;
}

} // namespace velotrine::PointerCheck
