// The ground of every small tile is the median of its pixels; the ground around a tile is the
// median of the grounds of the tiles near it, so that the thick strokes of a large title (tiles
// whose own median is ink) do not count as ground. Each pixel then becomes its distance from the
// ground around it: the ground turns white and the ink dark, whichever of the two was lighter.
// Ink within a tile or two of a boundary between grounds may fade; letters rarely sit that close
// to the edge of their button.
#include "platform/vision/TextPolarity.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace velotrine::TextPolarity {

namespace {

constexpr int kTile = 8;
// Tiles on each side whose grounds count: 13 × 13 tiles, 104 pixels, more than twice the
// x-height of a bold title on a 3x screen and still less than the height of a button.
constexpr int kReach = 6;
// A distance of 128 or more from the ground is full ink; grey labels on white still come out dark.
constexpr int kGain = 2;

std::uint8_t luma(const std::uint8_t* bgra) {
    return static_cast<std::uint8_t>((bgra[0] * 29 + bgra[1] * 150 + bgra[2] * 77) >> 8);
}

GreyImage greyOf(const Image& image) {
    GreyImage grey{image.width, image.height, {}};
    grey.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* source = image.row(y);
        std::uint8_t* out = grey.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) out[x] = luma(source + 4 * x);
    }
    return grey;
}

struct Tiles {
    int across = 0;
    int down = 0;
    std::vector<std::uint8_t> values;
    std::uint8_t at(int x, int y) const { return values[static_cast<std::size_t>(y) * across + x]; }
};

std::uint8_t medianOf(std::array<int, 256>& counts, int n) {
    int seen = 0;
    for (int value = 0; value < 256; ++value) {
        seen += counts[static_cast<std::size_t>(value)];
        if (2 * seen >= n) return static_cast<std::uint8_t>(value);
    }
    return 255;
}

Tiles tileGrounds(const GreyImage& grey) {
    Tiles tiles{(grey.width + kTile - 1) / kTile, (grey.height + kTile - 1) / kTile, {}};
    tiles.values.resize(static_cast<std::size_t>(tiles.across) * tiles.down);
    for (int ty = 0; ty < tiles.down; ++ty) {
        for (int tx = 0; tx < tiles.across; ++tx) {
            std::array<int, 256> counts{};
            int x1 = std::min((tx + 1) * kTile, grey.width), y1 = std::min((ty + 1) * kTile, grey.height);
            for (int y = ty * kTile; y < y1; ++y)
                for (int x = tx * kTile; x < x1; ++x) ++counts[grey.pixels[static_cast<std::size_t>(y) * grey.width + x]];
            tiles.values[static_cast<std::size_t>(ty) * tiles.across + tx] = medianOf(counts, (x1 - tx * kTile) * (y1 - ty * kTile));
        }
    }
    return tiles;
}

Tiles surroundingGrounds(const Tiles& grounds) {
    Tiles around{grounds.across, grounds.down, std::vector<std::uint8_t>(grounds.values.size())};
    for (int ty = 0; ty < grounds.down; ++ty) {
        for (int tx = 0; tx < grounds.across; ++tx) {
            std::array<int, 256> counts{};
            int n = 0;
            for (int ny = std::max(0, ty - kReach); ny <= std::min(grounds.down - 1, ty + kReach); ++ny)
                for (int nx = std::max(0, tx - kReach); nx <= std::min(grounds.across - 1, tx + kReach); ++nx, ++n)
                    ++counts[grounds.at(nx, ny)];
            around.values[static_cast<std::size_t>(ty) * around.across + tx] = medianOf(counts, n);
        }
    }
    return around;
}

// The different grounds of the tile and its eight neighbours. Where two grounds meet (the edge of
// a button) each pixel is measured from the nearer one, so the edge itself leaves no dark seam
// for the recognizer to read as letters.
std::vector<std::uint8_t> nearGrounds(const Tiles& ground, int tx, int ty) {
    std::vector<std::uint8_t> near;
    for (int ny = std::max(0, ty - 1); ny <= std::min(ground.down - 1, ty + 1); ++ny) {
        for (int nx = std::max(0, tx - 1); nx <= std::min(ground.across - 1, tx + 1); ++nx) {
            std::uint8_t value = ground.at(nx, ny);
            if (std::find(near.begin(), near.end(), value) == near.end()) near.push_back(value);
        }
    }
    return near;
}

} // namespace

GreyImage darkTextOnLight(const Image& image) {
    GreyImage grey = greyOf(image);
    if (grey.pixels.empty()) return grey;
    Tiles ground = surroundingGrounds(tileGrounds(grey));
    for (int ty = 0; ty < ground.down; ++ty) {
        for (int tx = 0; tx < ground.across; ++tx) {
            std::vector<std::uint8_t> near = nearGrounds(ground, tx, ty);
            int x1 = std::min((tx + 1) * kTile, grey.width), y1 = std::min((ty + 1) * kTile, grey.height);
            for (int y = ty * kTile; y < y1; ++y) {
                std::uint8_t* row = grey.pixels.data() + static_cast<std::size_t>(y) * grey.width;
                for (int x = tx * kTile; x < x1; ++x) {
                    int distance = 255;
                    for (std::uint8_t candidate : near) distance = std::min(distance, std::abs(row[x] - candidate));
                    row[x] = static_cast<std::uint8_t>(255 - std::min(255, kGain * distance));
                }
            }
        }
    }
    return grey;
}

} // namespace velotrine::TextPolarity
