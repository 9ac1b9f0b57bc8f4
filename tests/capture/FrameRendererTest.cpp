// Rendering the newest frame: crop, scale, encode, metadata.
#include <gtest/gtest.h>

#include "capture/FrameRenderer.h"
#include "capture/WindowDiscovery.h"
#include "platform/image/ImageCodec.h"
#include "platform/sim/SimWindowList.h"
#include "support/SameColours.h"

namespace velotrine {
namespace {

// A phone's picture (lit, with some texture) letterboxed in a window with black bars above and below.
Image letterboxed(int width, int height, int bar) {
    Image image = Image::blank(width, height + 2 * bar);
    for (int y = bar; y < bar + height; ++y) {
        std::uint8_t* row = image.row(y);
        for (int x = 0; x < width; ++x) {
            std::uint8_t value = static_cast<std::uint8_t>(90 + (x * 7 + y * 3) % 120);
            row[x * 4] = value;
            row[x * 4 + 1] = static_cast<std::uint8_t>(value / 2 + 60);
            row[x * 4 + 2] = 200;
        }
    }
    return image;
}

class FrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.addWindow(5, "AirPlay", "iPhone", 603, 1371, 2);
        capture = std::make_unique<WindowCapture>(*windowInfo(5, list), list, clock);
        capture->start();
    }
    SimWindowList list;
    ManualClock clock;
    std::unique_ptr<WindowCapture> capture;
};

TEST_F(FrameRendererTest, NoFrameYet) {
    RenderedFrame frame = renderFrame(*capture, 1280, false, true, false, clock);
    EXPECT_FALSE(frame.ok());
    EXPECT_EQ(frame.fields, (Json{{"ok", false}, {"error", "no frame yet from the AirPlay window"}}));
}

TEST_F(FrameRendererTest, CropsTheContentAndScalesToTheLongestEdge) {
    list.paint(5, letterboxed(1206, 2622, 60));
    clock.advance(Seconds(0.0405));
    struct Case {
        std::int64_t maxDim;
        bool crop;
        int w, h, fw, fh;
    };
    const Case cases[] = {
        {2600, true, 1196, 2600, 1206, 2622},
        {3000, true, 1206, 2622, 1206, 2622},
        {900, false, 396, 900, 1206, 2742},
        {0, true, 1206, 2622, 1206, 2622}, // nothing left to scale to: the picture as it is
    };
    for (const Case& c : cases) {
        RenderedFrame frame = renderFrame(*capture, c.maxDim, true, c.crop, false, clock);
        ASSERT_TRUE(frame.ok()) << frame.fields.dump();
        const Json& f = frame.fields;
        EXPECT_EQ(f["w"], c.w);
        EXPECT_EQ(f["h"], c.h);
        EXPECT_EQ(f["fw"], c.fw);
        EXPECT_EQ(f["fh"], c.fh);
        EXPECT_EQ(f["content"], (Json{{"x", 0}, {"y", 60}, {"w", 1206}, {"h", 2622}, {"orientation", "portrait"},
                                      {"method", "edges"}}));
        EXPECT_EQ(f["window"], (Json{{"id", 5}, {"w", 1206}, {"h", 2742}, {"owner", "AirPlay"}, {"title", "iPhone"}}));
        EXPECT_EQ(f["age_ms"], 40);
        EXPECT_EQ(f["still_ms"], 40);
        EXPECT_EQ(f["frames"], 1);
        EXPECT_EQ(f["mime"], "image/png");
        auto decoded = ImageCodec::decode(*frame.data);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, c.w);
        EXPECT_EQ(decoded->height, c.h);
    }
}

TEST_F(FrameRendererTest, ThePictureIsThePixelsARenderingEncodes) {
    EXPECT_STREQ(framePicture(*capture, 2600, true).error, "no frame yet from the AirPlay window");
    list.paint(5, letterboxed(1206, 2622, 60));
    const std::pair<std::int64_t, bool> cases[] = {{2600, true}, {3000, true}, {900, false}};
    for (const auto& [maxDim, crop] : cases) {
        const FramePicture picture = framePicture(*capture, maxDim, crop);
        ASSERT_EQ(picture.error, nullptr) << maxDim;
        EXPECT_EQ(picture.area, (crop ? PixelRect{0, 60, 1206, 2622} : PixelRect{0, 0, 1206, 2742})) << maxDim;
        RenderedFrame frame = renderFrame(*capture, maxDim, true, crop, false, clock);
        ASSERT_TRUE(frame.ok()) << maxDim;
        auto encoded = ImageCodec::decode(*frame.data);
        ASSERT_TRUE(encoded) << maxDim;
        EXPECT_TRUE(testing::sameColours(picture.image, *encoded)) << maxDim;
    }
}

TEST_F(FrameRendererTest, EncodesJPEGWhenAsked) {
    list.paint(5, letterboxed(1206, 2622, 60));
    RenderedFrame frame = renderFrame(*capture, 640, false, true, false, clock);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame.fields["mime"], "image/jpeg");
    EXPECT_EQ(frame.data->substr(0, 3), "\xff\xd8\xff");
    EXPECT_FALSE(frame.fields.contains("ocr"));
}

} // namespace
} // namespace velotrine
