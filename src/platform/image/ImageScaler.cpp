// A separable box filter with fractional edge weights, in fixed point.
#include "platform/image/ImageScaler.h"

#include <algorithm>
#include <cmath>

namespace velotrine::ImageScaler {

namespace {

// For one output sample: the source samples it covers and each one's share (in 1/65536ths).
struct Span {
    int first = 0;
    std::vector<std::uint32_t> weights;
};

std::vector<Span> spans(int source, int target) {
    std::vector<Span> out(static_cast<std::size_t>(target));
    double step = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        double start = i * step;
        double end = std::min(static_cast<double>(source), (i + 1) * step);
        int first = std::min(static_cast<int>(std::floor(start)), source - 1);
        int last = std::max(first, std::min(static_cast<int>(std::ceil(end)) - 1, source - 1));
        Span& span = out[static_cast<std::size_t>(i)];
        span.first = first;
        double total = end - start;
        std::uint32_t given = 0;
        for (int s = first; s <= last; ++s) {
            double covered = std::min(end, s + 1.0) - std::max(start, static_cast<double>(s));
            auto weight = static_cast<std::uint32_t>(std::lround(std::max(covered, 0.0) / total * 65536.0));
            span.weights.push_back(weight);
            given += weight;
        }
        // Rounding must not brighten or darken: the shares add up to exactly one.
        auto heaviest = std::max_element(span.weights.begin(), span.weights.end());
        *heaviest = *heaviest + 65536u - given;
    }
    return out;
}

// sums[i] += bytes[i] × weight. The buffers never overlap; saying so lets the loop be vectorised.
void addWeighted(std::uint32_t* __restrict sums, const std::uint8_t* __restrict bytes, std::size_t count, std::uint32_t weight) {
    for (std::size_t i = 0; i < count; ++i) sums[i] += bytes[i] * weight;
}

} // namespace

Image scaled(const Image& image, int width, int height) {
    if (image.empty() || width < 1 || height < 1) return Image{};
    auto columns = spans(image.width, width);
    auto rows = spans(image.height, height);

    // Vertical pass first, over whole rows of bytes (which the compiler vectorises), so that the
    // slower horizontal pass only sees the rows that are kept. Sums are 16.16 fixed point: a byte
    // times weights that add up to 65536 stays below 2^24.
    const std::size_t values = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint32_t> tall(values);
    Image result = Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<std::size_t>(y)];
        std::fill(tall.begin(), tall.end(), 0);
        for (std::size_t k = 0; k < span.weights.size(); ++k) {
            addWeighted(tall.data(), image.row(span.first + static_cast<int>(k)), values, span.weights[k]);
        }
        // Down to 8.8 fixed point, so the horizontal sums (at most 65280 × 65536) fit in 32 bits.
        for (std::uint32_t& value : tall) value = (value + 128) >> 8;

        std::uint8_t* out = result.row(y);
        for (int x = 0; x < width; ++x) {
            const Span& across = columns[static_cast<std::size_t>(x)];
            std::uint32_t sum[4] = {0, 0, 0, 0};
            const std::uint32_t* pixel = tall.data() + static_cast<std::size_t>(across.first) * 4;
            for (std::uint32_t weight : across.weights) {
                for (int c = 0; c < 4; ++c) sum[c] += pixel[c] * weight;
                pixel += 4;
            }
            for (int c = 0; c < 4; ++c) out[x * 4 + c] = static_cast<std::uint8_t>(std::min<std::uint32_t>((sum[c] + (1u << 23)) >> 24, 255));
        }
    }
    return result;
}

std::vector<std::uint8_t> grey(const Image& image, int width, int height) {
    Image small = scaled(image, width, height);
    std::vector<std::uint8_t> out;
    if (small.empty()) return out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* p = small.row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            // BGRA: 0.114 B + 0.587 G + 0.299 R, in 1/1024ths.
            out.push_back(static_cast<std::uint8_t>((117 * p[0] + 601 * p[1] + 306 * p[2] + 512) >> 10));
        }
    }
    return out;
}

} // namespace velotrine::ImageScaler
