// Shrinking is an area average of our own, cut into bands that run on a few threads; growing is
// libyuv's, whose "ARGB" is our BGRA: blue first in memory.
#include "platform/image/ImageScaler.h"

#include <algorithm>
#include <cstring>

#include <libyuv/convert_from_argb.h>
#include <libyuv/scale_argb.h>

#include "platform/image/BandPool.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace velotrine::ImageScaler {

namespace {

using Weight = std::uint16_t;
constexpr int weightTotal = 256; // a pixel's weights add up to this; 255 × 256 + 128 still fits a Weight
constexpr int pixelBytes = 4;
constexpr int columnGroup = 4; // columns are blended four source pixels (16 bytes) at a time
// Each weight is kept as many times as the lanes it multiplies: eight bytes of a row at a time, or
// the four bytes of a pixel, so that the vector code loads them ready.
constexpr int rowCopies = 8;
constexpr int columnCopies = pixelBytes;

// Which source pixels along one side each output pixel covers, and how much each counts: output
// pixel i spans source [i × source / output, (i + 1) × source / output), and each source pixel
// weighs the share of that span it covers.
struct AxisWeights {
    std::vector<int> first;      // the first source pixel each output pixel covers
    std::vector<int> count;      // how many source pixels it covers, rounded up to whole groups
    std::vector<Weight> weights; // `stride` for each output pixel, the unused ones 0, each `copies` times
    int stride = 0;
    int copies = 1;

    const Weight* of(int output) const {
        return weights.data() + static_cast<std::size_t>(output) * static_cast<std::size_t>(stride * copies);
    }
};

// Weights rounded from the running total of the shares, so that each is within half a unit of the
// exact share and any run of neighbours within half a unit too: a flat area stays exactly flat.
AxisWeights axisWeights(int source, int output, int group, int copies) {
    AxisWeights axis;
    const int most = (source + output - 1) / output + 1;
    axis.stride = (most + group - 1) / group * group;
    axis.copies = copies;
    axis.first.resize(static_cast<std::size_t>(output));
    axis.count.resize(static_cast<std::size_t>(output));
    axis.weights.assign(static_cast<std::size_t>(output) * static_cast<std::size_t>(axis.stride * copies), 0);
    const std::int64_t src = source;
    const std::int64_t out = output;
    for (std::int64_t i = 0; i < out; ++i) {
        // In units of 1 / output of a source pixel: the span runs from i × source to (i + 1) × source.
        const std::int64_t start = i * src;
        const std::int64_t end = (i + 1) * src;
        const auto first = static_cast<int>(start / out);
        const auto last = static_cast<int>((end + out - 1) / out);
        Weight* weights = axis.weights.data() + i * axis.stride * copies;
        std::int64_t given = 0;
        for (int k = first; k < last; ++k) {
            const std::int64_t covered = std::min(end, (k + 1) * out) - start;
            const std::int64_t upTo = (2 * weightTotal * covered + src) / (2 * src);
            std::fill_n(weights + (k - first) * copies, copies, static_cast<Weight>(upTo - given));
            given = upTo;
        }
        axis.first[static_cast<std::size_t>(i)] = first;
        axis.count[static_cast<std::size_t>(i)] = (last - first + group - 1) / group * group;
    }
    return axis;
}

#if defined(__x86_64__)
bool hasAVX2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) __m128i load(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }

// As blendRows, 32 bytes at a time with AVX2 for processors that have it; returns the bytes done.
__attribute__((target("avx2"))) std::size_t blendRowsAVX2(const std::uint8_t* const* rows, const Weight* weights, int count,
                                                          std::size_t bytes, std::uint8_t* out) {
    std::size_t x = 0;
    for (; x + 32 <= bytes; x += 32) {
        __m256i low = _mm256_set1_epi16(weightTotal / 2);
        __m256i high = low;
        for (int k = 0; k < count; ++k) {
            const __m256i weight = _mm256_broadcastsi128_si256(load(weights + k * rowCopies));
            low = _mm256_add_epi16(low, _mm256_mullo_epi16(_mm256_cvtepu8_epi16(load(rows[k] + x)), weight));
            high = _mm256_add_epi16(high, _mm256_mullo_epi16(_mm256_cvtepu8_epi16(load(rows[k] + x + 16)), weight));
        }
        // Packing works within each half of the register: put the four quarters back in order.
        const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return x;
}
#endif

// out[x] = the weighted sum of the rows' bytes at x, rounded; `weights` as kept for rows.
void blendRows(const std::uint8_t* const* rows, const Weight* weights, int count, std::size_t bytes, std::uint8_t* out) {
    std::size_t x = 0;
#if defined(__x86_64__)
    if (hasAVX2()) x = blendRowsAVX2(rows, weights, count, bytes, out);
#endif
    for (; x < bytes; ++x) {
        unsigned sum = weightTotal / 2;
        for (int k = 0; k < count; ++k) sum += weights[k * rowCopies] * rows[k][x];
        out[x] = static_cast<std::uint8_t>(sum / weightTotal);
    }
}

#if defined(__x86_64__)
// As blendColumns, two output pixels at a time with AVX2; returns the pixels done.
__attribute__((target("avx2"))) int blendColumnsAVX2(const std::uint8_t* in, const AxisWeights& columns, int width, std::uint8_t* out) {
    const int taps = columns.stride;
    // Sixteen lanes: the four channels of the four pixels of each group, halves added at the end.
    const auto sum = [&](int x) __attribute__((target("avx2"))) {
        const std::uint8_t* pixels = in + static_cast<std::size_t>(columns.first[static_cast<std::size_t>(x)]) * pixelBytes;
        const Weight* weights = columns.of(x);
        __m256i total = _mm256_setzero_si256();
        for (int k = 0; k < taps; k += columnGroup) {
            const __m256i four = _mm256_cvtepu8_epi16(load(pixels + k * pixelBytes));
            const __m256i weight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + k * columnCopies));
            total = _mm256_add_epi16(total, _mm256_mullo_epi16(four, weight));
        }
        return _mm_add_epi16(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
    };
    const __m128i half = _mm_set1_epi16(weightTotal / 2);
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        const __m128i a = sum(x);
        const __m128i b = sum(x + 1);
        const __m128i both = _mm_add_epi16(half, _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * pixelBytes), _mm_packus_epi16(_mm_srli_epi16(both, 8), both));
    }
    return x;
}
#endif

// Every output pixel of a row from the blended source row `in`; `columns.stride` source pixels
// each, zero weights past what a pixel covers.
void blendColumns(const std::uint8_t* in, const AxisWeights& columns, int width, std::uint8_t* out) {
    const int taps = columns.stride;
    int x = 0;
#if defined(__x86_64__)
    if (hasAVX2()) x = blendColumnsAVX2(in, columns, width, out);
#endif
    for (; x < width; ++x) {
        const std::uint8_t* pixels = in + static_cast<std::size_t>(columns.first[static_cast<std::size_t>(x)]) * pixelBytes;
        const Weight* weights = columns.of(x);
        for (int c = 0; c < pixelBytes; ++c) {
            unsigned sum = weightTotal / 2;
            for (int k = 0; k < taps; ++k) sum += weights[k * columnCopies] * pixels[k * pixelBytes + c];
            out[x * pixelBytes + c] = static_cast<std::uint8_t>(sum / weightTotal);
        }
    }
}

// Output rows [top, bottom): each blends its source rows into one wide row, then that row's columns.
void shrinkRows(const Image& image, Image& result, const AxisWeights& rows, const AxisWeights& columns, int top, int bottom) {
    // Zero pixels past the right edge let the last output pixels read all their taps.
    std::vector<std::uint8_t> blended(static_cast<std::size_t>(image.width + columns.stride) * pixelBytes, 0);
    std::vector<const std::uint8_t*> sources(static_cast<std::size_t>(rows.stride));
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * pixelBytes;
    for (int y = top; y < bottom; ++y) {
        const int first = rows.first[static_cast<std::size_t>(y)];
        const int count = rows.count[static_cast<std::size_t>(y)];
        for (int k = 0; k < count; ++k) sources[static_cast<std::size_t>(k)] = image.row(first + k);
        blendRows(sources.data(), rows.of(y), count, rowBytes, blended.data());
        blendColumns(blended.data(), columns, result.width, result.row(y));
    }
}

// Each output pixel the mean of the source area it covers, partly covered pixels counted by their share.
Image shrunk(const Image& image, int width, int height) {
    Image result = Image::zeroed(width, height);
    const AxisWeights rows = axisWeights(image.height, height, 1, rowCopies);
    const AxisWeights columns = axisWeights(image.width, width, columnGroup, columnCopies);
    // Bands of about a quarter of a megapixel read each, up to four for each thread, so that a
    // thread that falls behind holds up little.
    constexpr std::size_t pixelsPerBand = 1 << 18;
    BandPool& pool = BandPool::shared();
    const std::size_t read = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const int bands = std::clamp(static_cast<int>(read / pixelsPerBand), 1, std::min(4 * pool.width(), height));
    pool.run(bands, [&](int band) {
        shrinkRows(image, result, rows, columns, height * band / bands, height * (band + 1) / bands);
    });
    return result;
}

} // namespace

Image scaled(const Image& image, int width, int height) {
    if (image.empty() || width < 1 || height < 1) return Image{};
    if (width <= image.width && height <= image.height) return shrunk(image, width, height);
    Image result = Image::zeroed(width, height);
    if (libyuv::ARGBScale(image.pixels.data(), static_cast<int>(image.bytesPerRow), image.width, image.height,
                          result.pixels.data(), static_cast<int>(result.bytesPerRow), width, height, libyuv::kFilterBox) != 0)
        return Image{};
    return result;
}

std::vector<std::uint8_t> grey(const Image& image, int width, int height) {
    const Image small = scaled(image, width, height);
    std::vector<std::uint8_t> out;
    if (small.empty()) return out;
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    libyuv::ARGBToJ400(small.pixels.data(), static_cast<int>(small.bytesPerRow), out.data(), width, width, height);
    return out;
}

} // namespace velotrine::ImageScaler
