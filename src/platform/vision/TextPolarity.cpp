// Grey for Tesseract: every pixel's distance from the ground around it.
//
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

// Tiles are 8 pixels on a 3x phone screen (1206 wide) and scale with the picture, so that the
// neighbourhood below keeps covering the same part of the screen at any size.
constexpr int kTilesAcross = 150;
constexpr int kSmallestTile = 3;
// Tiles on each side whose grounds count: 13 × 13 tiles, 104 pixels of a 3x screen, more than
// twice the x-height of a bold title and still less than the height of a button.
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

int tileSide(int width) {
    return std::max(kSmallestTile, (width + kTilesAcross / 2) / kTilesAcross);
}

struct Tiles {
    int side = 0;
    int across = 0;
    int down = 0;
    std::vector<std::uint8_t> values;
    std::uint8_t at(int x, int y) const { return values[static_cast<std::size_t>(y) * across + x]; }
};

// The lower median: the smallest value that at least half of the values do not exceed.
std::uint8_t medianOf(std::vector<std::uint8_t>& values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The lower median of a window that slides: values come and go, the median moves a step or two.
class RunningMedian {
public:
    void add(std::uint8_t value) {
        ++counts_[value];
        ++n_;
        if (value <= median_) ++atMost_;
    }
    void remove(std::uint8_t value) {
        --counts_[value];
        --n_;
        if (value <= median_) --atMost_;
    }
    std::uint8_t median() {
        while (median_ > 0 && 2 * (atMost_ - counts_[median_]) >= n_) atMost_ -= counts_[median_--];
        while (median_ < 255 && 2 * atMost_ < n_) atMost_ += counts_[++median_];
        return static_cast<std::uint8_t>(median_);
    }

private:
    std::array<int, 256> counts_{};
    int n_ = 0;
    int median_ = 0;
    int atMost_ = 0; // how many values are at most median_
};

Tiles tileGrounds(const GreyImage& grey) {
    int side = tileSide(grey.width);
    Tiles tiles{side, (grey.width + side - 1) / side, (grey.height + side - 1) / side, {}};
    tiles.values.resize(static_cast<std::size_t>(tiles.across) * tiles.down);
    std::vector<std::uint8_t> tile;
    for (int ty = 0; ty < tiles.down; ++ty) {
        for (int tx = 0; tx < tiles.across; ++tx) {
            tile.clear();
            int x0 = tx * side, x1 = std::min(x0 + side, grey.width), y1 = std::min((ty + 1) * side, grey.height);
            for (int y = ty * side; y < y1; ++y) {
                const std::uint8_t* row = grey.pixels.data() + static_cast<std::size_t>(y) * grey.width;
                tile.insert(tile.end(), row + x0, row + x1);
            }
            tiles.values[static_cast<std::size_t>(ty) * tiles.across + tx] = medianOf(tile);
        }
    }
    return tiles;
}

Tiles surroundingGrounds(const Tiles& grounds) {
    Tiles around{grounds.side, grounds.across, grounds.down, std::vector<std::uint8_t>(grounds.values.size())};
    for (int ty = 0; ty < grounds.down; ++ty) {
        int y0 = std::max(0, ty - kReach), y1 = std::min(grounds.down - 1, ty + kReach);
        auto column = [&](int nx, auto change) {
            if (nx < 0 || nx >= grounds.across) return;
            for (int ny = y0; ny <= y1; ++ny) change(grounds.at(nx, ny));
        };
        RunningMedian window;
        for (int nx = 0; nx < kReach; ++nx) column(nx, [&](std::uint8_t v) { window.add(v); });
        for (int tx = 0; tx < grounds.across; ++tx) {
            column(tx + kReach, [&](std::uint8_t v) { window.add(v); });
            column(tx - kReach - 1, [&](std::uint8_t v) { window.remove(v); });
            around.values[static_cast<std::size_t>(ty) * around.across + tx] = window.median();
        }
    }
    return around;
}

// The different grounds of the tile and its eight neighbours. Where two grounds meet (the edge of
// a button) each pixel is measured from the nearer one, so the edge itself leaves no dark seam
// for the recognizer to read as letters.
struct NearGrounds {
    std::array<std::uint8_t, 9> values{};
    std::size_t count = 0;
    const std::uint8_t* begin() const { return values.data(); }
    const std::uint8_t* end() const { return values.data() + count; }
};

NearGrounds nearGrounds(const Tiles& ground, int tx, int ty) {
    NearGrounds near;
    for (int ny = std::max(0, ty - 1); ny <= std::min(ground.down - 1, ty + 1); ++ny) {
        for (int nx = std::max(0, tx - 1); nx <= std::min(ground.across - 1, tx + 1); ++nx) {
            std::uint8_t value = ground.at(nx, ny);
            if (std::find(near.begin(), near.end(), value) == near.end()) near.values[near.count++] = value;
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
            NearGrounds near = nearGrounds(ground, tx, ty);
            int x1 = std::min((tx + 1) * ground.side, grey.width), y1 = std::min((ty + 1) * ground.side, grey.height);
            for (int y = ty * ground.side; y < y1; ++y) {
                std::uint8_t* row = grey.pixels.data() + static_cast<std::size_t>(y) * grey.width;
                for (int x = tx * ground.side; x < x1; ++x) {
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
