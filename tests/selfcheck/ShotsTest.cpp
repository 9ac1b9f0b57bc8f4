// The renderer's parts: its options, the faked state of each shot, and the phone picture with its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "platform/image/ImageCodec.h"
#include "selfcheck/DemoPhonePicture.h"
#include "selfcheck/RenderOptions.h"
#include "selfcheck/Screenshots.h"
#include "selfcheck/Shots.h"
#include "support/OffscreenApplication.h"
#include "support/TemporaryFolder.h"
#include "ui/design/AnimationClock.h"
#include "ui/design/Brand.h"
#include "ui/setup/SetupWindow.h"
#include "util/Files.h"

namespace velotrine {
namespace {

using Health = AppState::Health;

TEST(RenderOptionsTest, FolderFirstThenEachOptionWhereItFirstHasAValue) {
    const struct {
        std::vector<std::string> args;
        std::optional<RenderOptions> parsed;
    } cases[] = {
        {{}, std::nullopt},
        {{"out"}, RenderOptions{"out", std::nullopt, std::nullopt}},
        {{"out", "--only"}, RenderOptions{"out", std::nullopt, std::nullopt}},
        {{"out", "--image"}, RenderOptions{"out", std::nullopt, std::nullopt}},
        {{"out", "--only", "a", "--image", "p.png", "--only", "b"}, RenderOptions{"out", "p.png", "a"}},
        {{"--image", "p.png", "out"}, RenderOptions{"--image", "p.png", std::nullopt}},
        {{"out", "--only", "--image", "p.png"}, RenderOptions{"out", "p.png", "--image"}},
    };
    for (const auto& c : cases) {
        const auto parsed = RenderOptions::parse(c.args);
        ASSERT_EQ(parsed.has_value(), c.parsed.has_value()) << c.args.size();
        if (!parsed) continue;
        EXPECT_EQ(parsed->folder, c.parsed->folder);
        EXPECT_EQ(parsed->image, c.parsed->image);
        EXPECT_EQ(parsed->only, c.parsed->only);
    }
    const RenderOptions all{"out", std::nullopt, std::nullopt};
    const RenderOptions tryIt{"out", std::nullopt, "06-try"};
    EXPECT_TRUE(all.wants("00-overview-ready"));
    EXPECT_TRUE(tryIt.wants("06-try-it-locked"));
    EXPECT_FALSE(tryIt.wants("06-Try-it"));
    EXPECT_FALSE(tryIt.wants("05-connect-ai"));
}

// Each shot's state puts its page in the situation the picture is about: where the checklist
// stands and, on the overview, the app's health.
TEST(ShotsTest, EachStateShowsWhatItsPictureIsAbout) {
    const struct {
        const char* name;
        int step;
        std::optional<int> nextStep;
        std::optional<Health> health; // checked for the overview's pictures
    } cases[] = {
        {"00-overview-first-run", 0, 1, Health::setup},
        {"00-overview-halfway", 0, 3, Health::setup},
        {"00-overview-ready", 0, std::nullopt, Health::ready},
        {"00-overview-locked", 0, std::nullopt, Health::attention},
        {"00-overview-unplugged", 0, 2, Health::attention},
        {"00-overview-bluetooth-dropped", 0, 3, Health::attention},
        {"00-overview-paused", 0, std::nullopt, Health::paused},
        {"01-bluetooth", 1, 1, std::nullopt},
        {"01-bluetooth-off", 1, 1, std::nullopt},
        {"02-screen-cable", 2, std::nullopt, std::nullopt},
        {"02-screen-untrusted", 2, 2, std::nullopt},
        {"02-screen-nothing-plugged", 2, 2, std::nullopt},
        {"02-screen-airplay", 2, 2, std::nullopt},
        {"03-pair", 3, std::nullopt, std::nullopt},
        {"03-pair-waiting", 3, 3, std::nullopt},
        {"04-assistivetouch", 4, 4, std::nullopt},
        {"04-assistivetouch-seen", 4, std::nullopt, std::nullopt},
        {"05-connect-ai", 5, 5, std::nullopt},
        {"05-connect-ai-blocked", 5, 5, std::nullopt},
        {"06-try-it", 6, 6, std::nullopt},
        {"06-try-it-passed", 6, std::nullopt, std::nullopt},
        {"06-try-it-no-pointer", 6, 6, std::nullopt},
        {"06-try-it-locked", 6, 6, std::nullopt},
    };
    const auto shots = Shots::all(DemoPhonePicture{nullptr, "USB cable. It can read: "});
    ASSERT_EQ(shots.size(), std::size(cases));
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(shots[i].name, c.name);
        EXPECT_EQ(shots[i].step, c.step) << c.name;
        const auto state = shots[i].make();
        EXPECT_TRUE(state->demo()) << c.name;
        EXPECT_EQ(state->nextStep(), c.nextStep) << c.name;
        if (c.health) {
            EXPECT_EQ(state->health(), *c.health) << c.name;
        }
    }
}

TEST(ShotsTest, TheTestRunsShowThePictureAndWhatItReads) {
    const auto picture = std::make_shared<const Image>(Image::blank(4, 8));
    const DemoPhonePicture phone{picture, "USB cable. It can read: Settings, General"};
    const struct {
        const char* name;
        std::optional<bool> passed; // nothing: no faked run
        std::vector<PhoneTest::Mark> marks;
        std::optional<std::string> firstDetail;
    } cases[] = {
        {"06-try-it", std::nullopt, {}, std::nullopt},
        {"06-try-it-passed", true, {PhoneTest::Mark::ok, PhoneTest::Mark::ok, PhoneTest::Mark::ok, PhoneTest::Mark::ok, PhoneTest::Mark::ok}, phone.screenLabel},
        {"06-try-it-no-pointer", false, {PhoneTest::Mark::ok, PhoneTest::Mark::ok, PhoneTest::Mark::warning, PhoneTest::Mark::ok, PhoneTest::Mark::ok}, phone.screenLabel},
        {"06-try-it-locked", false, {PhoneTest::Mark::failed}, "The iPhone is locked. Unlock it, then test again. Your AI can't unlock it for you."},
    };
    const auto shots = Shots::all(phone);
    for (const auto& c : cases) {
        const auto shot = std::find_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.name == c.name; });
        ASSERT_NE(shot, shots.end()) << c.name;
        const auto state = shot->make();
        ASSERT_EQ(state->demoTest != nullptr, c.passed.has_value()) << c.name;
        if (!c.passed) continue;
        const PhoneTest& test = *state->demoTest;
        EXPECT_EQ(test.passed(), c.passed) << c.name;
        EXPECT_EQ(test.image(), picture) << c.name;
        ASSERT_EQ(test.lines().size(), c.marks.size()) << c.name;
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            EXPECT_EQ(test.lines()[i].id, static_cast<int>(i)) << c.name;
            EXPECT_EQ(test.lines()[i].mark, c.marks[i]) << c.name << " line " << i;
        }
        EXPECT_EQ(test.lines()[0].detail, c.firstDetail) << c.name;
        EXPECT_FALSE(test.running()) << c.name;
    }
}

// What a shot draws is what the setup window shows for the same state once its marks have
// faded in, pixel for pixel.
TEST(ShotsTest, APictureIsWhatTheSetupWindowShows) {
    testing::ensureOffscreenApplication();
    Brand::registerFonts(VELOTRINE_BUNDLE "/Contents/Resources");
    AnimationClock::takeOver();
    for (const Shot& shot : Shots::all(DemoPhonePicture{nullptr, "USB cable. It can read: "})) {
        auto drawnState = shot.make();
        drawnState->step = shot.step;
        const QImage drawn = Screenshots::drawSetup(*drawnState, 1).convertToFormat(QImage::Format_RGB32);
        auto shownState = shot.make();
        shownState->step = shot.step;
        SetupWindow window(*shownState, [] {});
        window.show();
        QCoreApplication::processEvents();
        AnimationClock::settle();
        QCoreApplication::processEvents();
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn.size(), shown.size()) << shot.name;
        EXPECT_TRUE(drawn == shown) << shot.name;
    }
}

TEST(DemoPhonePictureTest, TheLabelNamesAtMostFourTexts) {
    EXPECT_EQ(DemoPhonePicture::labelFor({}), "USB cable. It can read: ");
    EXPECT_EQ(DemoPhonePicture::labelFor({"Settings"}), "USB cable. It can read: Settings");
    EXPECT_EQ(DemoPhonePicture::labelFor({"a", "b", "c", "d", "e"}), "USB cable. It can read: a, b, c, d");
}

// A file that holds a picture is used as it is and read for the label; anything else gives the
// drawn Settings screen, three pixels a point.
TEST(DemoPhonePictureTest, AFileThatHoldsAPictureElseTheDrawnScreen) {
    testing::ensureOffscreenApplication();
    const testing::TemporaryFolder folder;
    ASSERT_FALSE(Files::writeAtomically(folder / "notes.png", "not a picture"));
    ASSERT_FALSE(Files::writeAtomically(folder / "blank.png", *ImageCodec::encodePNG(Image::blank(30, 40))));
    const std::string drawn = "USB cable. It can read: Settings";
    const struct {
        std::optional<std::string> path;
        int width, height;
        std::string label; // the start of it for the drawn screen, whose texts the recogniser reads
        bool whole;
    } cases[] = {
        {VELOTRINE_FIXTURES "/settings-light.png", 1206, 2622, "USB cable. It can read: Settings, Airplane Mode, Wi-Fi, Bluetooth", true},
        {folder / "blank.png", 30, 40, "USB cable. It can read: ", true},
        {folder / "notes.png", 1206, 2622, drawn, false},
        {folder / "missing.png", 1206, 2622, drawn, false},
        {std::nullopt, 1206, 2622, drawn, false},
    };
    for (const auto& c : cases) {
        const std::string name = c.path.value_or("no file");
        const DemoPhonePicture picture = DemoPhonePicture::choose(c.path);
        ASSERT_TRUE(picture.image) << name;
        EXPECT_EQ(picture.image->width, c.width) << name;
        EXPECT_EQ(picture.image->height, c.height) << name;
        if (c.whole) {
            EXPECT_EQ(picture.screenLabel, c.label) << name;
        } else {
            EXPECT_EQ(picture.screenLabel.rfind(c.label, 0), 0u) << name << ": " << picture.screenLabel;
        }
    }
}

} // namespace
} // namespace velotrine
