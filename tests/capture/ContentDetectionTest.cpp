// Finding the phone's picture in synthetic frames: edges, blank, fit, bbox, title bars and aspect hints.
#include <gtest/gtest.h>

#include "capture/ContentDetection.h"

namespace velotrine {
namespace {

using namespace ContentDetection;

void paint(Image& image, Rect area, std::uint8_t grey) {
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.maxY()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.maxX()); ++x) {
            std::uint8_t* p = image.row(y) + 4 * x;
            p[0] = p[1] = p[2] = grey;
        }
    }
}

Image frame(int width, int height, std::vector<Rect> lit = {}) {
    Image image = Image::blank(width, height);
    for (const Rect& area : lit) paint(image, area, 200);
    return image;
}

struct DetectionCase {
    const char* name;
    Image image;
    std::optional<double> hint;
    std::optional<std::string> prefer;
    Rect rect;
    const char* orientation;
    const char* method;
};

TEST(ContentDetectionTest, FindsThePhonesPicture) {
    Image titled = frame(1206, 2782, {{0, 160, 1206, 2622}});
    paint(titled, {0, 0, 1206, 60}, 120); // a uniform grey title bar above a black letterbox
    const DetectionCase cases[] = {
        {"uniformly lit screen", frame(1206, 2622, {{0, 0, 1206, 2622}}), {}, {}, {0, 0, 1206, 2622}, "portrait", "edges"},
        {"below a title bar", std::move(titled), {}, {}, {0, 160, 1206, 2622}, "portrait", "edges"},
        {"black", frame(1000, 2000), {}, {}, {40, 0, 920, 2000}, "portrait", "blank"},
        {"black, landscape preferred", frame(1000, 2000), {}, "landscape", {0, 770, 1000, 460}, "landscape", "blank"},
        {"small square: smallest fit", frame(1000, 2000, {{450, 950, 100, 100}}), {}, {}, {0, 770, 1000, 460}, "landscape", "fit"},
        {"tall area: first of equal fits", frame(1000, 2000, {{100, 300, 800, 1400}}), {}, {}, {40, 0, 920, 2000}, "portrait", "fit"},
        {"tall area, portrait preferred", frame(1000, 2000, {{100, 300, 800, 1400}}), {}, "portrait", {39, 0, 923, 2000}, "portrait", "fit"},
        {"too narrow for edges", frame(400, 800, {{170, 336, 59, 128}}), {}, {}, {0, 308, 400, 184}, "landscape", "fit"},
        {"hinted shape", frame(1000, 1000, {{200, 100, 600, 800}}), 0.75, {}, {200, 100, 600, 800}, "portrait", "edges"},
        {"nothing fits", frame(1000, 1000, {{0, 0, 1000, 1000}}), {}, {}, {0, 0, 1000, 1000}, "portrait", "bbox"},
    };
    for (const DetectionCase& c : cases) {
        ContentRect found = detectContent(Pixels::of(c.image), c.hint, c.prefer);
        EXPECT_EQ(found.rect, c.rect) << c.name << ": " << found.json().dump();
        EXPECT_EQ(found.orientation, c.orientation) << c.name;
        EXPECT_EQ(found.method, c.method) << c.name;
    }
}

TEST(ContentDetectionTest, BlackIsAtMost28InTheBrightestChannel) {
    Image image = frame(300, 600);
    paint(image, {0, 0, 300, 600}, 28);
    EXPECT_EQ(detectContent(Pixels::of(image), {}, {}).method, "blank");
    image.row(10)[4 * 10 + 2] = 29; // one channel above the line is enough
    EXPECT_EQ(nonBlackBox(Pixels::of(image), {0, 0, 300, 600}), (Rect{10, 10, 1, 1}));
}

TEST(ContentDetectionTest, TitleBarIsTheFirstRowThatIsNotUniformlyLit) {
    struct Case {
        const char* name;
        int height;
        int band;
        int answer;
    };
    const Case cases[] = {{"12 rows high", 12, 5, 0}, {"40-row bar", 1000, 40, 40}, {"band reaching the limit", 1000, 80, 0},
                          {"dark first row", 1000, 0, 0}};
    for (const Case& c : cases) {
        Image image = frame(1000, c.height);
        paint(image, {0, 0, 1000, static_cast<double>(c.band)}, 200);
        EXPECT_EQ(chromeTop(Pixels::of(image)), c.answer) << c.name;
    }
    Image varied = frame(1000, 1000);
    paint(varied, {0, 0, 1000, 40}, 200);
    paint(varied, {0, 20, 500, 1}, 120); // a row whose lumas vary
    EXPECT_EQ(chromeTop(Pixels::of(varied)), 20);
    EXPECT_EQ(chromeTop(Pixels{0, 100, 0, nullptr}), 0);
}

TEST(ContentDetectionTest, NonBlackBoxGrowsOnlyAcrossTouchingLines) {
    Image image = frame(1600, 3000, {{400, 1000, 399, 1000}, {799, 10, 1, 10}});
    EXPECT_EQ(nonBlackBox(Pixels::of(image), {0, 0, 1600, 3000}), (Rect{400, 1000, 400, 1000}));

    Image apart = frame(1600, 3000, {{400, 1000, 399, 1000}, {801, 10, 1, 10}});
    EXPECT_EQ(nonBlackBox(Pixels::of(apart), {0, 0, 1600, 3000}), (Rect{400, 1000, 399, 1000}));

    EXPECT_FALSE(nonBlackBox(Pixels::of(apart), {0, 0, 300, 300}));
    EXPECT_FALSE(nonBlackBox(Pixels::of(apart), {0, 0, 0, 0}));
    // A rectangle reaching past the bitmap is scanned only where the bitmap is.
    EXPECT_EQ(nonBlackBox(Pixels::of(apart), {700, 900, 5000, 5000}), (Rect{700, 1000, 99, 1000}));
}

TEST(ContentDetectionTest, FitCentresTheLargestShapeInWholePixels) {
    EXPECT_EQ(fit(IPHONE_ASPECTS[0], false, {0, 0, 1000, 2000}), (Rect{40, 0, 920, 2000}));
    EXPECT_EQ(fit(IPHONE_ASPECTS[0], true, {0, 0, 1000, 2000}), (Rect{0, 770, 1000, 460}));
    EXPECT_EQ(fit(0.5, false, {10, 20, 100, 100}), (Rect{35, 20, 50, 100}));
}

TEST(ContentDetectionTest, ParsesTheAspectHint) {
    struct Case {
        std::optional<std::string> text;
        std::optional<double> hint;
    };
    const Case cases[] = {
        {"9/19.5", 9 / 19.5}, {"19.5/9", 9 / 19.5}, {"2.174", 1 / 2.174}, {"0.46", 0.46}, {"9/x/19.5", 9 / 19.5},
        {"0", {}},          {"-3", {}},          {"9/0", {}},          {"-9/19.5", {}}, {"a/b", {}},
        {"1/2/3", {}},      {"", {}},            {std::nullopt, {}},  {"inf", {}},    {"nan/2", 0.5},
    };
    for (const Case& c : cases) {
        auto hint = parseAspect(c.text);
        ASSERT_EQ(hint.has_value(), c.hint.has_value()) << c.text.value_or("(none)");
        if (hint) {
            EXPECT_DOUBLE_EQ(*hint, *c.hint) << *c.text;
        }
    }
}

TEST(ContentDetectionTest, JsonCutsFractionsTowardZero) {
    ContentRect found{{40.9, 0, 920.5, 2000}, "portrait", "fit"};
    EXPECT_EQ(JsonWriter::wire(found.json()),
              R"({"h":2000,"method":"fit","orientation":"portrait","w":920,"x":40,"y":0})");
}

} // namespace
} // namespace velotrine
