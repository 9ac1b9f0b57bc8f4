// The built program with VELOTRINE_SNAPSHOT_DIR under its own X server and the simulated phone:
// the setup window's pages and the quick test's pictures land in the folder, the log says what
// was saved and what the test found, and the app quits when asked to.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include <QImage>
#include <QString>

#include "TrayHost.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "support/Xvfb.h"

namespace velotrine {
namespace {

using namespace std::chrono_literals;

struct CaptureRun {
    int status = -1;
    std::vector<std::string> log; // the lines of standard error
};

class LiveSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::Xvfb::shared().running()); }

    CaptureRun capture(const std::vector<std::string>& switches) {
        testing::TrayHost host(false);
        auto environment = testing::privateHome(home.path());
        environment.insert(environment.end(),
                           {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + testing::Xvfb::shared().display(), "VELOTRINE_PLATFORM=sim",
                            "DBUS_SESSION_BUS_ADDRESS=" + host.bus().address(), "DBUS_SYSTEM_BUS_ADDRESS=" + host.bus().address(),
                            "VELOTRINE_ENGINE_PORT=" + std::to_string(testing::freePort()),
                            "VELOTRINE_AIRPLAY_PORT=" + std::to_string(testing::freePort()), "VELOTRINE_SNAPSHOT_DIR=" + folder.string()});
        environment.insert(environment.end(), switches.begin(), switches.end());
        testing::ChildProcess app({testing::programPath()}, environment);
        CaptureRun run;
        while (auto line = app.readErrorLine(90s)) run.log.push_back(*line);
        run.status = app.waitForExit(10s);
        return run;
    }

    std::set<std::string> files() const {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
        return names;
    }

    static bool logged(const CaptureRun& run, const std::string& start) {
        return std::any_of(run.log.begin(), run.log.end(), [&](const std::string& line) { return line.find("] " + start) != std::string::npos; });
    }

    testing::TemporaryFolder home;
    std::filesystem::path folder = std::filesystem::path(home.path()) / "pictures" / "out"; // made with its parents
};

TEST_F(LiveSnapshotTest, EveryPageThenTheTestPicturesAreSavedAndTheAppQuits) {
    CaptureRun run = capture({"VELOTRINE_SNAPSHOT_TEST=1", "VELOTRINE_SNAPSHOT_QUIT=1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(files(), (std::set<std::string>{"live-00.png", "live-01.png", "live-02.png", "live-03.png", "live-04.png", "live-05.png",
                                              "live-06.png", "live-00-before-test.png", "live-06-tested.png", "live-00-after-test.png"}));
    QImage page(QString::fromStdString((folder / "live-03.png").string()));
    EXPECT_EQ(page.size(), QSize(880, 680));
    EXPECT_TRUE(logged(run, "snapshot: window (")) << "the window's frame";
    EXPECT_TRUE(std::any_of(run.log.begin(), run.log.end(), [](const std::string& line) {
        return line.find("snapshot: window (") != std::string::npos && line.ends_with(", content (0.0, 0.0, 880.0, 680.0)");
    }));
    EXPECT_TRUE(logged(run, "snapshots saved to " + folder.string()));
    EXPECT_TRUE(logged(run, "snapshot test: passed="));
    EXPECT_TRUE(logged(run, "snapshot test: menu headline="));
}

TEST_F(LiveSnapshotTest, WithoutThePagesOnlyTheTestPicturesAreSaved) {
    CaptureRun run = capture({"VELOTRINE_SNAPSHOT_STEPS=0", "VELOTRINE_SNAPSHOT_TEST=1", "VELOTRINE_SNAPSHOT_QUIT=1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(files(), (std::set<std::string>{"live-00-before-test.png", "live-06-tested.png", "live-00-after-test.png"}));
    EXPECT_FALSE(logged(run, "snapshots saved to"));
}

} // namespace
} // namespace velotrine
