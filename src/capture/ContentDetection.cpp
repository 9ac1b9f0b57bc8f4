// The four ways of finding the phone's picture: edges, blank, fit, bounding box.
#include "capture/ContentDetection.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "util/Numbers.h"

namespace velotrine::ContentDetection {

namespace {

constexpr int kFineSide = 400;          // sides shorter than this are scanned at every pixel
constexpr int kChromeSamples = 200;     // title-bar samples per row (at least)
constexpr double kChromeLitShare = 0.98;
constexpr double kChromeVariance = 40;
constexpr int kMinimumBoxSide = 60;
constexpr double kAspectTolerance = 0.012;
constexpr double kFitMargin = 0.015;
constexpr double kSmallerFit = 0.98;
constexpr double kEqualAreaBand = 0.02;

bool lit(const Pixels& pixels, int x, int y) {
    return pixels.v(x, y) > BLACK;
}

bool columnLit(const Pixels& pixels, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        if (lit(pixels, x, y)) return true;
    return false;
}

bool rowLit(const Pixels& pixels, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        if (lit(pixels, x, y)) return true;
    return false;
}

int edge(double value, int limit) {
    if (!(value > 0)) return 0;
    return value >= limit ? limit : static_cast<int>(value);
}

double aspectError(const Rect& box, const std::vector<double>& aspects) {
    double ratio = std::min(box.width, box.height) / std::max(box.width, box.height);
    double best = INFINITY;
    for (double aspect : aspects) best = std::min(best, std::abs(ratio - aspect) / aspect);
    return best;
}

std::string orientationOf(const Rect& box) {
    return box.width <= box.height ? "portrait" : "landscape";
}

Rect grown(const Rect& rect) {
    double margin = std::max(kFitMargin * std::max(rect.width, rect.height), 2.0);
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

struct Found {
    Rect region;
    Rect box;
};

// The smallest phone-shaped rectangle in `region` that covers `box`, or nothing.
std::optional<ContentRect> fitAround(const Found& found, const std::vector<double>& aspects,
                                     const std::optional<std::string>& prefer) {
    std::optional<ContentRect> held;
    for (double aspect : aspects) {
        for (bool onItsSide : {false, true}) {
            Rect f = fit(aspect, onItsSide, found.region);
            if (!grown(f).contains(found.box)) continue;
            ContentRect candidate{f, onItsSide ? "landscape" : "portrait", "fit"};
            double heldArea = held ? held->rect.area() : 0;
            bool smaller = held && f.area() < kSmallerFit * heldArea;
            bool preferredTwin = held && std::abs(f.area() - heldArea) <= kEqualAreaBand * heldArea && prefer &&
                                 candidate.orientation == *prefer;
            if (!held || smaller || preferredTwin) held = std::move(candidate);
        }
    }
    return held;
}

} // namespace

std::optional<Rect> nonBlackBox(const Pixels& pixels, const Rect& rect) {
    int x0 = edge(rect.x, pixels.w), x1 = edge(rect.maxX(), pixels.w);
    int y0 = edge(rect.y, pixels.h), y1 = edge(rect.maxY(), pixels.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    int shorter = std::min(x1 - x0, y1 - y0);
    int step = shorter >= kFineSide ? shorter / kFineSide : 1;

    int left = x1, right = -1, top = y1, bottom = -1;
    for (int y = y0; y < y1; y += step) {
        for (int x = x0; x < x1; x += step) {
            if (!lit(pixels, x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;

    while (left > x0 && columnLit(pixels, left - 1, y0, y1)) --left;
    while (right < x1 - 1 && columnLit(pixels, right + 1, y0, y1)) ++right;
    while (top > y0 && rowLit(pixels, top - 1, x0, x1)) --top;
    while (bottom < y1 - 1 && rowLit(pixels, bottom + 1, x0, x1)) ++bottom;
    return Rect{static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
                static_cast<double>(bottom - top + 1)};
}

int chromeTop(const Pixels& pixels) {
    if (pixels.h <= 12) return 0;
    int limit = 8 * pixels.h / 100;
    int step = pixels.w >= kChromeSamples ? pixels.w / kChromeSamples : 1;
    for (int y = 0; y < limit; ++y) {
        double n = 0, litCount = 0, sum = 0, squares = 0;
        for (int x = 0; x < pixels.w; x += step) {
            ++n;
            if (lit(pixels, x, y)) ++litCount;
            double luma = pixels.luma(x, y);
            sum += luma;
            squares += luma * luma;
        }
        if (n == 0) continue;
        if (litCount / n < kChromeLitShare) return y;
        double mean = sum / n;
        if (squares / n - mean * mean > kChromeVariance) return y;
    }
    return 0;
}

Rect fit(double aspect, bool landscape, const Rect& rect) {
    double a = landscape ? 1 / aspect : aspect;
    double width = rect.width, height = rect.height;
    if (a < rect.width / rect.height) {
        width = a * height;
    } else {
        height = width / a;
    }
    double x = rect.x + (rect.width - width) / 2;
    double y = rect.y + (rect.height - height) / 2;
    return {std::round(x), std::round(y), std::round(width), std::round(height)};
}

ContentRect detectContent(const Pixels& pixels, std::optional<double> aspectHint,
                          const std::optional<std::string>& prefer) {
    std::vector<double> aspects;
    if (aspectHint) aspects.push_back(*aspectHint);
    aspects.insert(aspects.end(), IPHONE_ASPECTS.begin(), IPHONE_ASPECTS.end());

    std::vector<Rect> regions{{0, 0, static_cast<double>(pixels.w), static_cast<double>(pixels.h)}};
    if (int top = chromeTop(pixels); top >= 1)
        regions.push_back({0, static_cast<double>(top), static_cast<double>(pixels.w), static_cast<double>(pixels.h - top)});

    std::vector<Found> found;
    for (const Rect& region : regions)
        if (auto box = nonBlackBox(pixels, region)) found.push_back({region, *box});

    const Found* match = nullptr;
    double matchError = INFINITY;
    for (const Found& candidate : found) {
        const Rect& box = candidate.box;
        if (box.width < kMinimumBoxSide || box.height < kMinimumBoxSide) continue;
        double error = aspectError(box, aspects);
        if (error <= kAspectTolerance && error < matchError) {
            match = &candidate;
            matchError = error;
        }
    }
    if (match) return {match->box, orientationOf(match->box), "edges"};

    if (found.empty()) {
        bool landscape = prefer && *prefer == "landscape";
        return {fit(aspects.front(), landscape, regions.back()), landscape ? "landscape" : "portrait", "blank"};
    }

    std::vector<double> tried = aspectHint ? std::vector<double>{*aspectHint}
                                           : std::vector<double>{IPHONE_ASPECTS[0], IPHONE_ASPECTS[1]};
    for (auto pair = found.rbegin(); pair != found.rend(); ++pair)
        if (auto fitted = fitAround(*pair, tried, prefer)) return *fitted;

    const Rect& box = found.back().box;
    return {box, orientationOf(box), "bbox"};
}

std::optional<double> parseAspect(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::vector<double> numbers;
    std::string_view rest = *text;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view piece = rest.substr(0, slash);
        if (auto number = Numbers::parseFiniteDouble(piece)) numbers.push_back(*number);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (numbers.size() == 1) {
        double v = numbers[0];
        if (!(v > 0)) return std::nullopt;
        return std::min(v, 1 / v);
    }
    if (numbers.size() == 2) {
        auto [a, b] = std::pair(numbers[0], numbers[1]);
        if (!(a > 0 && b > 0)) return std::nullopt;
        return std::min(a, b) / std::max(a, b);
    }
    return std::nullopt;
}

} // namespace velotrine::ContentDetection
