// Grey for Tesseract: every pixel's distance from the ground around it.
//
// The ground of every small tile is the median of its pixels; the ground around a tile is the
// median of the grounds of the tiles near it, so that the thick strokes of a large title (tiles
// whose own median is ink) do not count as ground. Grounds that agree spread to the neighbouring
// tiles of their shade, so that the rounded corners of a button count as the button. Each pixel
// then becomes its distance from the grounds near it: the ground turns white and the ink dark,
// whichever of the two was lighter. Ink within a tile or two of a boundary between grounds may
// fade; letters rarely sit that close to the edge of their button. Letters so large and bold that
// their strokes fill most of the near tiles (a lock screen's clock) are measured from the ground of
// a far wider neighbourhood instead.
#include "platform/vision/TextPolarity.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace velotrine::TextPolarity {

namespace {

// Tiles are 8 pixels on a 3x phone screen (1206 wide) and scale with the picture, so that the
// neighbourhood below keeps covering the same part of the screen at any size.
constexpr int kTilesAcross = 150;
constexpr int kSmallestTile = 3;
// Tiles on each side whose grounds count: 13 × 13 tiles, 104 pixels of a 3x screen, more than
// twice the x-height of a bold title and still less than the height of a button.
constexpr int kReach = 6;
// Tiles a settled ground spreads over: from the middle of a pill-shaped button to its rounded ends.
constexpr int kSpread = 2 * kReach;
// Tiles on each side of the wide ground: 49 × 49 tiles, 392 pixels of a 3x screen, more than the
// height of a lock screen's clock.
constexpr int kWideReach = 4 * kReach;
// A patch of the wide ground this many tiles across is open ground, not a gap inside a button or
// an icon; open ground this near a tile (a stroke's half width and more, less than half the height
// of a tall button) belies its near ground.
constexpr int kOpenPatch = 5;
constexpr int kNearestOpen = kReach - 1;
// A distance of 128 or more from the ground is full ink; grey labels on white still come out dark.
constexpr int kGain = 2;
// Parts the work is cut into, by rows of tiles, for the threads of the caller's choice.
constexpr int kBands = 16;
// Grounds this close are one ground: the steps of a gradient, the noise of a compressed frame.
constexpr int kSameShade = 12;

std::uint8_t luma(const std::uint8_t* bgra) {
    return static_cast<std::uint8_t>((bgra[0] * 29 + bgra[1] * 150 + bgra[2] * 77) >> 8);
}

void lumaOfRows(const Image& image, GreyImage& grey, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* source = image.row(y);
        std::uint8_t* out = grey.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) out[x] = luma(source + 4 * x);
    }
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
    std::uint8_t& at(int x, int y) { return values[static_cast<std::size_t>(y) * across + x]; }
};

Tiles tilesOver(const GreyImage& grey) {
    int side = tileSide(grey.width);
    Tiles tiles{side, (grey.width + side - 1) / side, (grey.height + side - 1) / side, {}};
    tiles.values.resize(static_cast<std::size_t>(tiles.across) * static_cast<std::size_t>(tiles.down));
    return tiles;
}

// Rows of tiles [first, last), the share of the work one part does.
struct Band {
    int first = 0;
    int last = 0;
};

// The lower median: the smallest value that at least half of the values do not exceed.
std::uint8_t medianOf(std::vector<std::uint8_t>& values) {
    // Most tiles of a screen are plain ground.
    if (std::all_of(values.begin(), values.end(), [&](std::uint8_t v) { return v == values.front(); }))
        return values.front();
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

void tileGrounds(const GreyImage& grey, Tiles& tiles, Band band) {
    std::vector<std::uint8_t> tile;
    for (int ty = band.first; ty < band.last; ++ty) {
        for (int tx = 0; tx < tiles.across; ++tx) {
            tile.clear();
            int x0 = tx * tiles.side, x1 = std::min(x0 + tiles.side, grey.width);
            int y1 = std::min((ty + 1) * tiles.side, grey.height);
            for (int y = ty * tiles.side; y < y1; ++y) {
                const std::uint8_t* row = grey.pixels.data() + static_cast<std::size_t>(y) * grey.width;
                tile.insert(tile.end(), row + x0, row + x1);
            }
            tiles.at(tx, ty) = medianOf(tile);
        }
    }
}

void surroundingGrounds(const Tiles& grounds, Tiles& around, Band band, int reach) {
    for (int ty = band.first; ty < band.last; ++ty) {
        int y0 = std::max(0, ty - reach), y1 = std::min(grounds.down - 1, ty + reach);
        auto column = [&](int nx, auto change) {
            if (nx < 0 || nx >= grounds.across) return;
            for (int ny = y0; ny <= y1; ++ny) change(grounds.at(nx, ny));
        };
        RunningMedian window;
        for (int nx = 0; nx < reach; ++nx) column(nx, [&](std::uint8_t v) { window.add(v); });
        for (int tx = 0; tx < grounds.across; ++tx) {
            column(tx + reach, [&](std::uint8_t v) { window.add(v); });
            column(tx - reach - 1, [&](std::uint8_t v) { window.remove(v); });
            around.at(tx, ty) = window.median();
        }
    }
}

// A tile by its column and row.
using TileAt = std::pair<int, int>;

bool sameShade(std::uint8_t a, std::uint8_t b) {
    return std::abs(a - b) <= kSameShade;
}

template <class Visit>
void forNeighbours(const Tiles& tiles, TileAt at, Visit visit) {
    auto [tx, ty] = at;
    const TileAt neighbours[] = {{tx - 1, ty}, {tx + 1, ty}, {tx, ty - 1}, {tx, ty + 1}};
    for (TileAt n : neighbours)
        if (n.first >= 0 && n.second >= 0 && n.first < tiles.across && n.second < tiles.down) visit(n);
}

// Strokes thicker than a third of the near neighbourhood (a lock screen's large bold clock) hold
// more of it than the ground between them, so the near grounds take the strokes for ground and the
// counters and gaps for ink. Only large letters have such strokes: where the near ground differs
// from the wide one beside a large letter, the near ground holds only where no open patch of the
// wide ground (a gap, a counter, the page) lies near. A large letter is a shape of another shade
// than the wide ground, as tall as the near neighbourhood or taller, no wider than the wide one, and
// hollow: its counters and the gaps between its strokes leave open much of its bounding box. A
// button, a pill or a card covers nearly all of its box but for the thin strokes of its words, and
// the page or a bar spans far more than a letter's width: beside them the near grounds hold, also
// where the page lies near (their rims and the words close to them) and where buttons stacked close
// fill the wide neighbourhood, whose ground is then a button's. Shorter shapes (icons, small pills)
// keep their near grounds.

// Shapes this tall or taller, in tiles, may be large letters ...
constexpr int kTallShape = 2 * kReach + 1;
// ... when no wider than the wide neighbourhood ...
constexpr int kWidestLetter = 2 * kWideReach + 1;
// ... and covering less of their bounding box than this: bold digits cover 50 to 65 % of theirs,
// buttons and pills with their words 80 % and more.
constexpr double kHollow = 0.7;

// Whether tiles belong to a large letter: tiles joined side by side with own grounds of the shade
// of the first of them, of a letter's measures. Each shape is measured the first time one of its
// tiles is asked about.
class LargeLetters {
public:
    explicit LargeLetters(const Tiles& own) : own_(own), shapeOf_(own.values.size(), kUnmeasured) {}

    bool contain(TileAt at) {
        int& shape = shapeOf_[index(at)];
        if (shape == kUnmeasured) shape = measure(at);
        return letter_[static_cast<std::size_t>(shape)];
    }

private:
    static constexpr int kUnmeasured = -1;

    std::size_t index(TileAt at) const { return static_cast<std::size_t>(at.second) * own_.across + at.first; }

    int measure(TileAt first) {
        const int shape = static_cast<int>(letter_.size());
        const std::uint8_t shade = own_.at(first.first, first.second);
        tiles_.assign(1, first);
        shapeOf_[index(first)] = shape;
        int left = first.first, right = first.first, top = first.second, bottom = first.second;
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            left = std::min(left, tiles_[i].first), right = std::max(right, tiles_[i].first);
            top = std::min(top, tiles_[i].second), bottom = std::max(bottom, tiles_[i].second);
            forNeighbours(own_, tiles_[i], [&](TileAt n) {
                if (shapeOf_[index(n)] != kUnmeasured || !sameShade(own_.at(n.first, n.second), shade)) return;
                shapeOf_[index(n)] = shape;
                tiles_.push_back(n);
            });
        }
        const int rows = bottom - top + 1, columns = right - left + 1;
        const bool hollow = static_cast<double>(tiles_.size()) < kHollow * rows * columns;
        letter_.push_back(rows >= kTallShape && columns <= kWidestLetter && hollow);
        return shape;
    }

    const Tiles& own_;
    std::vector<int> shapeOf_;
    std::vector<bool> letter_;
    std::vector<TileAt> tiles_;
};

// Whether the tile or one beside it, of another shade than the wide ground, belongs to a large letter.
bool besideALargeLetter(const Tiles& own, LargeLetters& letters, std::uint8_t wide, int tx, int ty) {
    for (int ny = std::max(0, ty - 1); ny <= std::min(own.down - 1, ty + 1); ++ny)
        for (int nx = std::max(0, tx - 1); nx <= std::min(own.across - 1, tx + 1); ++nx)
            if (!sameShade(own.at(nx, ny), wide) && letters.contain({nx, ny})) return true;
    return false;
}

// How many tiles in [0, x) × [0, y) are set: a summed table one larger than the grid each way.
class TileCounts {
public:
    TileCounts(const Tiles& tiles, const std::function<bool(int, int)>& set)
        : across_(tiles.across + 1), sums_(static_cast<std::size_t>(across_) * (tiles.down + 1), 0) {
        for (int y = 0; y < tiles.down; ++y)
            for (int x = 0; x < tiles.across; ++x)
                sums_[index(x + 1, y + 1)] = sums_[index(x, y + 1)] + sums_[index(x + 1, y)] - sums_[index(x, y)] + set(x, y);
    }
    // Set tiles in the box [x0, x1] × [y0, y1], clipped to the grid by the caller.
    int in(int x0, int y0, int x1, int y1) const {
        return sums_[index(x1 + 1, y1 + 1)] - sums_[index(x0, y1 + 1)] - sums_[index(x1 + 1, y0)] + sums_[index(x0, y0)];
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * across_ + x; }
    int across_;
    std::vector<int> sums_;
};

// The wide ground, for the tiles beside large letters whose near ground open ground nearby belies.
void keepNearGroundsWithoutOpenPatches(const Tiles& own, const Tiles& wide, Tiles& around) {
    auto clippedX = [&](int x) { return std::clamp(x, 0, own.across - 1); };
    auto clippedY = [&](int y) { return std::clamp(y, 0, own.down - 1); };
    const TileCounts wideShade(own, [&](int x, int y) { return sameShade(own.at(x, y), wide.at(x, y)); });
    // A patch's middle tile, for a patch wholly of the wide ground's shade.
    constexpr int half = kOpenPatch / 2;
    const TileCounts patches(own, [&](int x, int y) {
        int x0 = x - half, y0 = y - half, x1 = x + half, y1 = y + half;
        if (x0 < 0 || y0 < 0 || x1 >= own.across || y1 >= own.down) return false;
        return wideShade.in(x0, y0, x1, y1) == kOpenPatch * kOpenPatch;
    });
    LargeLetters letters(own);
    for (int ty = 0; ty < own.down; ++ty) {
        for (int tx = 0; tx < own.across; ++tx) {
            if (sameShade(around.at(tx, ty), wide.at(tx, ty))) continue;
            if (!besideALargeLetter(own, letters, wide.at(tx, ty), tx, ty)) continue;
            int reach = kNearestOpen + half;
            if (patches.in(clippedX(tx - reach), clippedY(ty - reach), clippedX(tx + reach), clippedY(ty + reach)) > 0)
                around.at(tx, ty) = wide.at(tx, ty);
        }
    }
}

// Every other tile each way: grounds that change only over many tiles are judged on a quarter of them.
Tiles everyOtherTile(const Tiles& tiles) {
    Tiles sampled{2 * tiles.side, (tiles.across + 1) / 2, (tiles.down + 1) / 2, {}};
    sampled.values.resize(static_cast<std::size_t>(sampled.across) * static_cast<std::size_t>(sampled.down));
    for (int y = 0; y < sampled.down; ++y)
        for (int x = 0; x < sampled.across; ++x) sampled.at(x, y) = tiles.at(2 * x, 2 * y);
    return sampled;
}

// The ground of every tile's wide neighbourhood.
Tiles wideGrounds(const Tiles& own, const ForEachPart& forEachPart) {
    const Tiles sampled = everyOtherTile(own);
    Tiles sampledWide = sampled;
    int bands = std::min(kBands, sampled.down);
    forEachPart(bands, [&](int i) {
        surroundingGrounds(sampled, sampledWide, {sampled.down * i / bands, sampled.down * (i + 1) / bands}, kWideReach / 2);
    });
    Tiles wide = own;
    for (int y = 0; y < wide.down; ++y)
        for (int x = 0; x < wide.across; ++x) wide.at(x, y) = sampledWide.at(x / 2, y / 2);
    return wide;
}

// Tiles whose own ground already agrees with the ground around them are settled. From them the
// ground spreads, a tile at a time and at most kSpread tiles, to neighbours of the same shade: the
// corners of a button or a card and the rim of a small pill or icon, where the ground around is
// still the page's, become part of the button, while strokes of ink, never the shade of a settled
// neighbour, stay ink.
void spreadGrounds(const Tiles& own, Tiles& around) {
    std::vector<bool> reached(around.values.size(), false);
    std::vector<TileAt> front;
    for (int ty = 0; ty < own.down; ++ty) {
        for (int tx = 0; tx < own.across; ++tx) {
            if (!sameShade(own.at(tx, ty), around.at(tx, ty))) continue;
            reached[static_cast<std::size_t>(ty) * own.across + tx] = true;
            front.emplace_back(tx, ty);
        }
    }
    for (int step = 1; step <= kSpread && !front.empty(); ++step) {
        std::vector<TileAt> next;
        for (TileAt at : front) {
            forNeighbours(own, at, [&](TileAt n) {
                std::size_t i = static_cast<std::size_t>(n.second) * own.across + n.first;
                if (reached[i] || !sameShade(own.at(n.first, n.second), own.at(at.first, at.second))) return;
                reached[i] = true;
                around.at(n.first, n.second) = own.at(n.first, n.second);
                next.push_back(n);
            });
        }
        front = std::move(next);
    }
}

// The span of the grounds of a tile and its eight neighbours. Where two grounds meet (the edge of
// a button) each pixel is measured from the nearer one, and a pixel between them is the blend of
// an anti-aliased edge, not ink: so the edge itself, straight or round, leaves no dark seam for the
// recognizer to read as letters.
struct GroundSpan {
    std::uint8_t low = 255;
    std::uint8_t high = 0;
};

GroundSpan groundSpan(const Tiles& ground, int tx, int ty) {
    GroundSpan span;
    for (int ny = std::max(0, ty - 1); ny <= std::min(ground.down - 1, ty + 1); ++ny) {
        for (int nx = std::max(0, tx - 1); nx <= std::min(ground.across - 1, tx + 1); ++nx) {
            span.low = std::min(span.low, ground.at(nx, ny));
            span.high = std::max(span.high, ground.at(nx, ny));
        }
    }
    return span;
}

std::uint8_t measured(std::uint8_t value, GroundSpan span) {
    int distance = value < span.low ? span.low - value : value > span.high ? value - span.high : 0;
    return static_cast<std::uint8_t>(255 - std::min(255, kGain * distance));
}

void measureRows(GreyImage& grey, const Tiles& ground, Band band) {
    std::vector<GroundSpan> spans(static_cast<std::size_t>(ground.across));
    for (int ty = band.first; ty < band.last; ++ty) {
        for (int tx = 0; tx < ground.across; ++tx) spans[static_cast<std::size_t>(tx)] = groundSpan(ground, tx, ty);
        int y1 = std::min((ty + 1) * ground.side, grey.height);
        for (int y = ty * ground.side; y < y1; ++y) {
            std::uint8_t* row = grey.pixels.data() + static_cast<std::size_t>(y) * grey.width;
            for (int tx = 0; tx < ground.across; ++tx) {
                GroundSpan span = spans[static_cast<std::size_t>(tx)];
                for (int x = tx * ground.side, x1 = std::min(x + ground.side, grey.width); x < x1; ++x)
                    row[x] = measured(row[x], span);
            }
        }
    }
}

} // namespace

void inOrder(int count, const std::function<void(int)>& part) {
    for (int i = 0; i < count; ++i) part(i);
}

GreyImage darkTextOnLight(const Image& image, const ForEachPart& forEachPart) {
    GreyImage grey{image.width, image.height, {}};
    if (image.empty()) return grey;
    grey.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    Tiles own = tilesOver(grey), ground = tilesOver(grey);
    int bands = std::min(kBands, ground.down);
    auto band = [&](int i) { return Band{ground.down * i / bands, ground.down * (i + 1) / bands}; };
    forEachPart(bands, [&](int i) {
        Band rows = band(i);
        lumaOfRows(image, grey, rows.first * own.side, std::min(rows.last * own.side, grey.height));
        tileGrounds(grey, own, rows);
    });
    forEachPart(bands, [&](int i) { surroundingGrounds(own, ground, band(i), kReach); });
    keepNearGroundsWithoutOpenPatches(own, wideGrounds(own, forEachPart), ground);
    spreadGrounds(own, ground);
    forEachPart(bands, [&](int i) { measureRows(grey, ground, band(i)); });
    return grey;
}

} // namespace velotrine::TextPolarity
