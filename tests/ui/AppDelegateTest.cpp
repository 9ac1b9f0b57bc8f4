// The app's life on the offscreen platform in virtual time: the launch order, the setup window's
// opening, closing and reopening, and the reconnect ten seconds after a wake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QGuiApplication>
#include <QScreen>

#include "FakedStates.h"
#include "UiTest.h"
#include "ui/app/AppDelegate.h"
#include "ui/setup/SetupView.h"
#include "ui/setup/SetupWindow.h"
#include "support/TemporaryFolder.h"

namespace velotrine {
namespace {

class RecordedWake final : public WakeNotifier {
public:
    void subscribe(std::function<void()> woke) override { subscribers.push_back(std::move(woke)); }
    void wake() {
        for (auto& woke : subscribers) woke();
    }
    std::vector<std::function<void()>> subscribers;
};

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureApplication();
        unsetenv("VELOTRINE_SHOW_SETUP");
    }
    void TearDown() override { unsetenv("VELOTRINE_SHOW_SETUP"); }

    AppDelegate::Services services() {
        return {app.state(), app.main, wake, [this] { steps.push_back("fonts"); },
                [this] {
                    steps.push_back(wake.subscribers.empty() ? "engine" : "engine after the wake subscription");
                }};
    }

    testing::FakeApp app;
    RecordedWake wake;
    std::vector<std::string> steps;
};

TEST_F(AppDelegateTest, LaunchRegistersFontsStartsTheEngineThenPollsAndOpensTheWindowWhenSetupIsNotDone) {
    struct Case {
        bool setupDone;
        const char* showSetup; // VELOTRINE_SHOW_SETUP; nullptr: unset
        bool opens;
    } cases[] = {{false, nullptr, true}, {true, nullptr, false}, {true, "1", true}, {true, "true", false}, {false, "0", true}};
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        fresh.state().setupDone = c.setupDone;
        if (c.showSetup) setenv("VELOTRINE_SHOW_SETUP", c.showSetup, 1);
        else unsetenv("VELOTRINE_SHOW_SETUP");
        std::vector<std::string> order;
        AppDelegate delegate({fresh.state(), fresh.main, wake, [&] { order.push_back("fonts"); }, [&] { order.push_back("engine"); }});
        delegate.applicationDidFinishLaunching();
        EXPECT_EQ(AppDelegate::shared(), &delegate);
        EXPECT_EQ(order, (std::vector<std::string>{"fonts", "engine"}));
        // Nothing polls or shows before the launch method has returned.
        EXPECT_EQ(fresh.state().tick(), 0);
        EXPECT_EQ(delegate.window(), nullptr);
        fresh.drain();
        EXPECT_EQ(fresh.state().tick(), 1);
        EXPECT_EQ(delegate.window() != nullptr && delegate.window()->isVisible(), c.opens)
            << c.setupDone << " " << (c.showSetup ? c.showSetup : "unset");
        EXPECT_EQ(fresh.state().windowVisible(), c.opens);
        wake.subscribers.clear();
    }
    EXPECT_EQ(AppDelegate::shared(), nullptr); // each delegate let go of it as it went
}

TEST_F(AppDelegateTest, TheWindowIsTheSetupViewAtItsSizeCentredAndClosingOnlyHidesIt) {
    AppDelegate delegate(services());
    delegate.showSetup();
    SetupWindow* window = delegate.window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Velotrine");
    EXPECT_EQ(window->size(), SetupView::contentSize);
    EXPECT_EQ(window->view().size(), SetupView::contentSize);
    // Centred as made, before the window manager's frame was known: off by at most that frame.
    const QPointF screen = QRectF(QGuiApplication::primaryScreen()->availableGeometry()).center();
    const QPointF centre = QRectF(window->geometry()).center();
    const QSize frame = window->frameGeometry().size() - window->size();
    EXPECT_LE(std::abs(centre.x() - screen.x()), frame.width() / 2.0 + 0.5);
    EXPECT_LE(std::abs(centre.y() - screen.y()), frame.height() / 2.0 + 0.5);
    EXPECT_TRUE(app.state().windowVisible());

    window->move(20, 30);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(app.state().windowVisible()); // told on the next turn of the main queue
    app.drain();
    EXPECT_FALSE(app.state().windowVisible());

    // Opening the app again shows the same window where the owner left it.
    EXPECT_TRUE(delegate.applicationShouldHandleReopen());
    EXPECT_EQ(delegate.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(20, 30));
    EXPECT_TRUE(app.state().windowVisible());
}

// The engine's status answer with these devices and hosts.
Json engineStatus(Json devices, Json hosts, bool paused = false) {
    return Json{{"app", "Velotrine"}, {"bluetooth", "advertising as Velotrine"}, {"devices", std::move(devices)},
                {"hosts", std::move(hosts)}, {"paused", paused}};
}

Json phone(bool bluetooth) {
    return Json{{"id", "SIM-IPHONE-1"}, {"name", "iPhone"}, {"bluetooth", bluetooth}, {"width", 1179}, {"height", 2556}, {"frameAge", 0.1}};
}

TEST_F(AppDelegateTest, TenSecondsAfterAWakeASetUpPhoneThatIsNotBackIsReconnected) {
    struct Case {
        const char* name;
        bool setupDone;
        Json status;
        int reconnects;
    } cases[] = {
        {"never set up", false, engineStatus(Json::array(), Json::array()), 0},
        {"back: connected, with its screen", true, engineStatus(Json::array({phone(true)}), Json::array({"host"})), 0},
        {"no screen", true, engineStatus(Json::array(), Json::array({"host"})), 1},
        {"not connected", true, engineStatus(Json::array({phone(false)}), Json::array()), 1},
        {"not back, but paused", true, engineStatus(Json::array(), Json::array(), true), 0},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        fresh.phone.status = c.status;
        fresh.state().setupDone = c.setupDone;
        RecordedWake woke;
        AppDelegate delegate({fresh.state(), fresh.main, woke, [] {}, [] {}});
        delegate.applicationDidFinishLaunching();
        fresh.drain();
        ASSERT_EQ(woke.subscribers.size(), 1u);
        woke.wake();
        fresh.wait(9.9);
        EXPECT_EQ(fresh.engine.reconnects, 0) << c.name;
        fresh.wait(0.2);
        EXPECT_EQ(fresh.engine.reconnects, c.reconnects) << c.name;
        // Each wake gives a check of its own.
        woke.wake();
        woke.wake();
        fresh.wait(10.1);
        EXPECT_EQ(fresh.engine.reconnects, 3 * c.reconnects) << c.name;
    }
}

TEST_F(AppDelegateTest, TheSnapshotCaptureSavesAPageEveryTwoAndAHalfSecondsThenPutsTheStepBack) {
    unsetenv("VELOTRINE_SNAPSHOT_STEPS");
    unsetenv("VELOTRINE_SNAPSHOT_TEST");
    testing::TemporaryFolder home;
    const std::filesystem::path folder = std::filesystem::path(home.path()) / "made" / "here";
    app.state().setupDone = true;
    app.state().step = 4;
    AppDelegate delegate(services());
    delegate.snapshotSteps(folder.string());
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made with its parents";
    ASSERT_TRUE(delegate.window());
    EXPECT_TRUE(delegate.window()->isVisible());
    auto saved = [&](int page) { return std::filesystem::exists(folder / ("live-0" + std::to_string(page) + ".png")); };
    // Time passes in small steps, so that work scheduled by work runs when it is due.
    auto pass = [&](double seconds) {
        for (int step = 0; step < static_cast<int>(seconds * 20 + 0.5); ++step) app.wait(0.05);
    };
    pass(5.4);
    EXPECT_FALSE(saved(0));
    EXPECT_EQ(app.state().step(), 0);
    EXPECT_EQ(delegate.window()->view().page(), 0);
    for (int page = 0; page <= 6; ++page) {
        pass(0.2);
        EXPECT_TRUE(saved(page)) << page;
        EXPECT_FALSE(saved(page + 1)) << page;
        if (page < 6) {
            EXPECT_EQ(app.state().step(), page + 1);
            pass(2.3);
        }
    }
    EXPECT_EQ(app.state().step(), 4) << "back on the page it showed before";
    pass(10);
    EXPECT_FALSE(std::filesystem::exists(folder / "live-00-before-test.png")) << "no test capture unless asked";
    QImage picture(QString::fromStdString((folder / "live-02.png").string()));
    EXPECT_EQ(picture.size(), SetupView::contentSize * delegate.window()->devicePixelRatioF());
}

} // namespace
} // namespace velotrine
