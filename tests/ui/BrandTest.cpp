// The app's fonts from the bundle, the fallback without them, the mark image and the symbol glyphs.
#include <gtest/gtest.h>

#include <filesystem>

#include <QFontInfo>
#include <QRawFont>

#include "UiTest.h"
#include "support/TemporaryFolder.h"
#include "ui/design/Brand.h"
#include "ui/design/Symbols.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;
const std::string bundleFonts = VELOTRINE_BUNDLE "/Contents/Resources/Fonts";

class BrandTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
};

TEST_F(BrandTest, TheBundlesFamiliesServeTheirSizesAndWeights) {
    struct Case {
        QFont font;
        const char* family;
        int pixels;
        const char* style;
    } cases[] = {
        {Brand::sans(14, QFont::DemiBold), "Urbanist", 14, "SemiBold"},
        {Brand::sans(30, QFont::Bold), "Urbanist", 30, "Bold"},
        {Brand::sans(16), "Urbanist", 16, "Regular"},
        {Brand::mono(11, QFont::Medium), "Geist Mono", 11, "Medium"},
        {Brand::mono(12), "Geist Mono", 12, "Regular"},
    };
    for (const auto& c : cases) {
        QFontInfo info(c.font);
        EXPECT_EQ(info.family().toStdString(), c.family);
        EXPECT_EQ(info.pixelSize(), c.pixels) << c.family;
        EXPECT_EQ(info.styleName().toStdString(), c.style) << c.family << " " << c.pixels;
    }
}

TEST_F(BrandTest, OnlyLowerCaseTtfFilesAreRegistered) {
    testing::TemporaryFolder resources;
    fs::create_directory(resources / "Fonts");
    for (const char* name : {"One.ttf", "Two.TTF", "Three.otf"}) {
        fs::copy_file(bundleFonts + "/GeistMono-Regular.ttf", resources / ("Fonts/" + std::string(name)));
    }
    EXPECT_EQ(Brand::registerFonts(resources.path()), std::vector<std::string>{resources / "Fonts/One.ttf"});
    testing::TemporaryFolder empty;
    EXPECT_TRUE(Brand::registerFonts(empty.path()).empty());
}

TEST_F(BrandTest, AnUnregisteredFamilyFallsBackAtTheSameSizeAndWeight) {
    // Stands for a launch without a Fonts folder: the family is looked up by name and misses.
    QFont missing = Brand::sans(18, QFont::Bold);
    missing.setFamilies({"No Such Family Anywhere"});
    QFontInfo info(missing);
    EXPECT_NE(info.family().toStdString(), "No Such Family Anywhere");
    EXPECT_EQ(info.pixelSize(), 18);
    EXPECT_GE(info.weight(), QFont::DemiBold);
}

TEST_F(BrandTest, TheMarkIsReadAfreshAndMissingWithoutTheFile) {
    const std::string resources = VELOTRINE_BUNDLE "/Contents/Resources";
    auto first = Brand::markImage(resources);
    auto second = Brand::markImage(resources);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->isNull());
    EXPECT_NE(first->cacheKey(), second->cacheKey());
    testing::TemporaryFolder empty;
    EXPECT_FALSE(Brand::markImage(empty.path()));
}

TEST_F(BrandTest, EverySymbolNameHasAGlyphInTheSymbolFont) {
    QRawFont font = QRawFont::fromFont(Symbols::font(17));
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName().toStdString(), "Material Icons");
    for (std::string_view name : Symbols::names()) {
        EXPECT_TRUE(font.supportsCharacter(QChar(*Symbols::glyph(name)))) << name;
    }
    EXPECT_FALSE(Symbols::glyph("no.such.symbol"));
}

TEST_F(BrandTest, ASymbolImageShowsTheGlyphInItsColourAndAnUnknownNameNothing) {
    QImage check = Symbols::image("checkmark", 20, Brand::green, 2);
    int inked = 0;
    for (int y = 0; y < check.height(); ++y) {
        for (int x = 0; x < check.width(); ++x) {
            QColor c = check.pixelColor(x, y);
            if (c.alpha() == 255) {
                ++inked;
                EXPECT_TRUE(testing::near(c, Brand::green, 1)) << testing::name(c);
            }
        }
    }
    EXPECT_GT(inked, 50);
    QImage unknown = Symbols::image("no.such.symbol", 20, Brand::green);
    for (int y = 0; y < unknown.height(); ++y) {
        for (int x = 0; x < unknown.width(); ++x) ASSERT_EQ(unknown.pixelColor(x, y).alpha(), 0);
    }
}

} // namespace
} // namespace velotrine
