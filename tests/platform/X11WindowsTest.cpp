// The X11 window backends against a private Xvfb: listing, live frames, synthetic input.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <unistd.h>

#include "platform/windows/X11EventPoster.h"
#include "platform/windows/X11WindowList.h"
#include "support/X11TestWindow.h"
#include "support/Xvfb.h"

namespace velotrine {
namespace {

using testing::ReceivedInput;
using testing::X11TestWindow;
using testing::Xvfb;

class X11WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::shared().running()) GTEST_SKIP() << "Xvfb is not installed: the X11 backends are not tested";
    }
};

// Collects a stream's frames; waits (with a generous bound, never asserted as a time) for the next.
class FrameCollector final : public WindowStreamOutput {
public:
    void streamDidOutput(const StreamSample& sample) override {
        std::lock_guard lock(mutex_);
        frames_.push_back(sample.pixels);
        arrived_.notify_all();
    }
    void streamDidStop(const std::string& error) override {
        std::lock_guard lock(mutex_);
        stopped_ = error;
        arrived_.notify_all();
    }
    SharedImage frameAfter(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return frames_.size() > count; });
        return frames_.size() > count ? frames_.back() : nullptr;
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return frames_.size();
    }
    std::optional<std::string> stopped() {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return stopped_.has_value(); });
        return stopped_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<SharedImage> frames_;
    std::optional<std::string> stopped_;
};

bool hasColour(const Image& image, int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint8_t* p = image.pixel(x, y);
    return p[0] == blue && p[1] == green && p[2] == red && p[3] == 255;
}

TEST_F(X11WindowsTest, ListsWindowsWithOwnerTitlePidAndFrame) {
    X11TestWindow window("ReceiverProbe", "Mirrored \xE2\x80\x94 iPhone", 40, 30, 300, 500);
    ASSERT_TRUE(window.ok());
    X11WindowList list;
    auto entries = list.windows();
    ASSERT_TRUE(entries);
    const WindowEntry* found = nullptr;
    for (const WindowEntry& entry : *entries) {
        if (entry.number == window.id()) found = &entry;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->owner, "ReceiverProbe");
    EXPECT_EQ(found->name, "Mirrored \xE2\x80\x94 iPhone");
    EXPECT_EQ(found->pid, getpid());
    EXPECT_EQ(found->layer, 0);
    EXPECT_EQ(found->onScreen, true);
    ASSERT_TRUE(found->bounds);
    EXPECT_EQ(found->bounds->x, 40);
    EXPECT_EQ(found->bounds->y, 30);
    EXPECT_EQ(found->bounds->width, 300);
    EXPECT_EQ(found->bounds->height, 500);
    EXPECT_EQ(list.bundleIdentifier(getpid()), "platform_tests");
    EXPECT_TRUE(list.screenCaptureAllowed());
    auto shareable = list.shareableContent(Seconds(1));
    ASSERT_TRUE(shareable.windows);
    EXPECT_TRUE(std::any_of(shareable.windows->begin(), shareable.windows->end(),
                            [&](const ShareableWindow& w) { return w.number == window.id() && w.scale == 1; }));
}

TEST_F(X11WindowsTest, StreamsTheWindowsPictureItsRepaintsAndSizesAndAFrameWhenAsked) {
    X11TestWindow window("StreamProbe", "", 0, 0, 120, 260);
    window.fill(200, 40, 10);
    X11WindowList list;
    FrameCollector frames;
    auto stream = list.makeStream(window.id(), {120, 260}, frames);
    stream->start(Seconds(10));
    SharedImage first = frames.frameAfter(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 120);
    EXPECT_EQ(first->height, 260);
    EXPECT_TRUE(hasColour(*first, 60, 100, 200, 40, 10));

    // A still window delivers a frame when asked for one.
    std::size_t seen = frames.count();
    stream->refresh();
    SharedImage again = frames.frameAfter(seen);
    ASSERT_TRUE(again);
    EXPECT_TRUE(hasColour(*again, 60, 100, 200, 40, 10));

    seen = frames.count();
    window.fill(10, 220, 30, 0, 0, 60, 260);
    SharedImage repainted = frames.frameAfter(seen);
    ASSERT_TRUE(repainted);
    // The frame may have been read before the server finished the whole fill: wait for it.
    while (!hasColour(*repainted, 10, 10, 10, 220, 30) && (repainted = frames.frameAfter(frames.count()))) {}
    ASSERT_TRUE(repainted);
    EXPECT_TRUE(hasColour(*repainted, 100, 10, 200, 40, 10));

    window.resize(140, 300);
    window.fill(90, 90, 90);
    SharedImage resized = frames.frameAfter(frames.count());
    while (resized && resized->width != 140) resized = frames.frameAfter(frames.count());
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->height, 300);

    window.destroy();
    EXPECT_TRUE(frames.stopped());
    stream->stop();
}

TEST_F(X11WindowsTest, AStreamOfAWindowThatDoesNotExistFailsToStart) {
    X11WindowList list;
    FrameCollector frames;
    auto stream = list.makeStream(0x7ffffff, {10, 10}, frames);
    EXPECT_THROW(stream->start(Seconds(10)), StreamError);
}

TEST_F(X11WindowsTest, ClicksAndKeysReachTheWindowUnderThePointer) {
    X11TestWindow window("InputProbe", "", 100, 100, 200, 200);
    window.focus();
    X11EventPoster poster;
    ASSERT_TRUE(poster.trusted());
    EXPECT_TRUE(poster.post(MouseEvent{MouseEvent::Type::moved, 150, 160}));
    EXPECT_TRUE(poster.post(MouseEvent{MouseEvent::Type::leftDown, 150, 160}));
    EXPECT_TRUE(poster.post(MouseEvent{MouseEvent::Type::leftUp, 150, 160}));
    for (char16_t c : std::u16string(u"Hi 1")) {
        EXPECT_TRUE(poster.post(KeyEvent{true, 0, 0, std::u16string(1, c)}));
        EXPECT_TRUE(poster.post(KeyEvent{false, 0, 0, std::u16string(1, c)}));
    }
    EXPECT_TRUE(poster.post(KeyEvent{true, 0, 0, {}}));  // virtual key 0 is "a"
    EXPECT_TRUE(poster.post(KeyEvent{false, 0, 0, {}}));

    std::vector<ReceivedInput> input = window.input();
    auto press = std::find_if(input.begin(), input.end(), [](const ReceivedInput& e) { return e.kind == ReceivedInput::Kind::press; });
    ASSERT_NE(press, input.end());
    EXPECT_EQ(press->x, 50);
    EXPECT_EQ(press->y, 60);
    EXPECT_EQ(window.typed(), "Hi 1a");
}

TEST_F(X11WindowsTest, CharactersOfSeveralCodePointsAreTypedWholeAndLentKeysAreGivenBack) {
    X11TestWindow window("TypingProbe", "", 100, 100, 200, 200);
    window.focus();
    X11EventPoster poster;
    // e with a combining acute accent, the flag of France (two regional indicators), a plain letter.
    for (const std::u16string& character : {std::u16string(u"e\u0301"), std::u16string(u"\U0001F1EB\U0001F1F7"),
                                            std::u16string(u"k")}) {
        EXPECT_TRUE(poster.post(KeyEvent{true, 0, 0, character}));
        EXPECT_TRUE(poster.post(KeyEvent{false, 0, 0, character}));
    }
    EXPECT_EQ(window.typed(), "e\xCC\x81\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7k");

    std::vector<std::uint8_t> lent;
    for (const ReceivedInput& event : window.input()) {
        if (event.kind == ReceivedInput::Kind::key && event.keysym > 0x1000000) lent.push_back(event.code);
    }
    ASSERT_EQ(lent.size(), 3u);
    poster.restoreKeyboard();
    for (std::uint8_t code : lent) EXPECT_TRUE(window.makesNothing(code)) << int(code);
}

} // namespace
} // namespace velotrine
