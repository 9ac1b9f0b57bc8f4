// The AirPlay and iPhone Mirroring tools of the built program, against test windows on a private Xvfb.
#include <gtest/gtest.h>

#include <thread>

#include "platform/image/ImageCodec.h"
#include "support/ChildProcess.h"
#include "support/LoopbackClient.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "support/X11TestWindow.h"
#include "support/Xvfb.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using testing::ChildProcess;
using testing::runToCompletion;
using testing::TemporaryFolder;
using testing::X11TestWindow;
using testing::Xvfb;

const std::string receiverClass = "ReceiverWindow";
const std::string ownerHint = "VELOTRINE_AIRPLAY_OWNER=" + receiverClass;

class AirPlayToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::shared().running()) GTEST_SKIP() << "Xvfb is not installed: the window tools are not tested";
        receiver = std::make_unique<X11TestWindow>(receiverClass, "Mirroring", 20, 20, 240, 520);
        receiver->fill(230, 120, 40);
        receiver->fill(20, 40, 200, 0, 0, 240, 100);
    }
    std::unique_ptr<X11TestWindow> receiver;
};

TEST_F(AirPlayToolsTest, ListsTheReceiverWindow) {
    auto run = runToCompletion({"airplay-list"}, "", {ownerHint});
    ASSERT_EQ(run.status, 0) << run.err;
    Json listed = Json::parse(run.out);
    EXPECT_EQ(listed["permission"], true);
    ASSERT_EQ(listed["windows"].size(), 1u);
    EXPECT_EQ(listed["windows"][0]["id"], receiver->id());
    EXPECT_EQ(listed["windows"][0]["owner"], receiverClass);
    EXPECT_EQ(listed["windows"][0]["score"], 240);

    X11TestWindow small("Other", "", 400, 20, 99, 300);
    auto all = runToCompletion({"airplay-list", "--all"});
    ASSERT_EQ(all.status, 0);
    bool sawReceiver = false;
    Json everything = Json::parse(all.out);
    for (const Json& window : everything["windows"]) {
        EXPECT_NE(window["id"], small.id());
        if (window["id"] == receiver->id()) sawReceiver = window["score"] == 40;
    }
    EXPECT_TRUE(sawReceiver);
}

TEST_F(AirPlayToolsTest, CapturesOneFrameToAFile) {
    TemporaryFolder folder;
    auto run = runToCompletion({"airplay-capture", folder / "shot.PNG", "--no-crop", "--max", "260"}, "", {ownerHint});
    ASSERT_EQ(run.status, 0) << run.err;
    Json result = Json::parse(run.out);
    EXPECT_EQ(result["ok"], true);
    EXPECT_EQ(result["mime"], "image/png");
    EXPECT_EQ(result["window"]["id"], receiver->id());
    EXPECT_FALSE(result.contains("data"));
    auto image = ImageCodec::load(folder / "shot.PNG");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 120);
    EXPECT_EQ(image->height, 260);
    const std::uint8_t* bottom = image->pixel(60, 200);
    EXPECT_NEAR(bottom[2], 230, 2);
    EXPECT_NEAR(bottom[1], 120, 2);
    const std::uint8_t* top = image->pixel(60, 10);
    EXPECT_NEAR(top[0], 200, 2);
}

TEST_F(AirPlayToolsTest, CaptureFailuresExitWithStatusOne) {
    TemporaryFolder folder;
    struct Case {
        std::vector<std::string> args;
        std::string err;
        std::string out;
    };
    const Case cases[] = {
        {{"airplay-capture", "--max", "800"},
         "usage: airplay-capture <out.png|.jpg> [--window ID] [--max N] [--ocr] [--no-crop]\n", ""},
        {{"airplay-capture", folder / "x.png", "--window", "12345"},
         "no AirPlay mirroring window: on the iPhone open Control Center \u203a Screen Mirroring \u203a this Mac (AirPlay "
         "Receiver must be on)\n",
         ""},
        {{"airplay-capture", folder / "missing/x.jpg"}, "",
         JsonWriter::wire(Json{{"ok", false}, {"error", "cannot write " + folder / "missing/x.jpg"}}) + "\n"},
    };
    for (const Case& c : cases) {
        auto run = runToCompletion(c.args, "", {ownerHint});
        EXPECT_EQ(run.status, 1) << c.args[1];
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(AirPlayToolsTest, CaptureLatencyWithNoWatchTimeReportsOnlyTheFirstFrame) {
    auto run = runToCompletion({"capture-latency", "--seconds", "0"}, "", {ownerHint});
    ASSERT_EQ(run.status, 0) << run.err;
    Json report = Json::parse(run.out);
    EXPECT_EQ(report["window"]["id"], receiver->id());
    EXPECT_GE(report["frames"].get<int>(), 1);
    EXPECT_EQ(report["changes"], Json::array());
}

Json getJson(std::uint16_t port, const std::string& target) {
    auto response = testing::exchange(port, "GET " + target + " HTTP/1.1\r\n\r\n");
    if (!response) return nullptr;
    return Json::parse(testing::bodyOf(*response), nullptr, false);
}

TEST_F(AirPlayToolsTest, ServesTheWindowUntilToldToQuit) {
    ChildProcess server({testing::programPath(), "airplay-serve", "--port", "0"}, {ownerHint});
    const std::string startLine = server.readErrorLine().value_or("");
    const std::string prefix = "velotrine-mirror airplay-serve on 127.0.0.1:";
    ASSERT_EQ(startLine.rfind(prefix, 0), 0u) << startLine;
    const std::string suffix = " (screen recording: true)";
    std::string portText = startLine.substr(prefix.size());
    ASSERT_GT(portText.size(), suffix.size());
    portText.resize(portText.size() - suffix.size());
    auto port = static_cast<std::uint16_t>(std::stoi(portText));
    ASSERT_NE(port, 0);

    Json status = getJson(port, "/status");
    EXPECT_EQ(status["app"], "velotrine-mirror");
    EXPECT_EQ(status["window"]["id"], receiver->id());
    EXPECT_EQ(status["frame"]["w"], 240);

    auto frame = testing::exchange(port, "GET /frame.png?maxEdge=900 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(frame);
    EXPECT_NE(frame->find("Content-Type: image/png\r\n"), std::string::npos);
    auto image = ImageCodec::decode(testing::bodyOf(*frame));
    ASSERT_TRUE(image);
    EXPECT_LE(std::max(image->width, image->height), 900);

    Json settled = getJson(port, "/wait");
    EXPECT_EQ(settled["settled"], true);
    EXPECT_EQ(settled["changes"], 0);

    double before = getJson(port, "/changes")["now"].get<double>();
    receiver->fill(250, 250, 250, 0, 300, 240, 220);
    Json changes;
    for (int i = 0; i < 100; ++i) {
        changes = getJson(port, "/changes?since=" + std::to_string(before));
        if (!changes["changes"].empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(changes["changes"].size(), 1u);

    auto refused = testing::exchange(port, "GET /status HTTP/1.1\r\nOrigin: http://example.com\r\n\r\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->substr(0, 12), "HTTP/1.1 403");

    EXPECT_EQ(getJson(port, "/quit"), (Json{{"ok", true}}));
    EXPECT_EQ(server.waitForExit(), 0);
}

TEST_F(AirPlayToolsTest, AServePortInUseIsAFailure) {
    ChildProcess first({testing::programPath(), "airplay-serve", "--port", "0"}, {ownerHint});
    const std::string startLine = first.readErrorLine().value_or("");
    const std::string prefix = "velotrine-mirror airplay-serve on 127.0.0.1:";
    ASSERT_EQ(startLine.rfind(prefix, 0), 0u);
    std::string port = startLine.substr(prefix.size());
    port = port.substr(0, port.find(' '));
    auto run = runToCompletion({"airplay-serve", "--port", port});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("cannot listen on 127.0.0.1:" + port + ": ", 0), 0u) << run.err;
}

TEST_F(AirPlayToolsTest, ClickDragAndTypeReachTheWindowUnderThePointer) {
    X11TestWindow probe("Probe", "", 500, 100, 300, 300);
    probe.focus();
    EXPECT_EQ(runToCompletion({"click", "650", "250"}).status, 0);
    EXPECT_EQ(runToCompletion({"drag", "520", "120", "780", "380", "100"}).status, 0);
    EXPECT_EQ(runToCompletion({"type", "hello", "world"}).status, 0);

    std::vector<testing::ReceivedInput> input = probe.input();
    std::vector<std::pair<int, int>> presses, releases;
    for (const auto& event : input) {
        if (event.kind == testing::ReceivedInput::Kind::press) presses.emplace_back(event.x, event.y);
        if (event.kind == testing::ReceivedInput::Kind::release) releases.emplace_back(event.x, event.y);
    }
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{150, 150}, {20, 20}}));
    EXPECT_EQ(releases, (std::vector<std::pair<int, int>>{{150, 150}, {280, 280}}));
    EXPECT_EQ(probe.typed(), "hello world");
}

TEST_F(AirPlayToolsTest, MirroringToolsCheckTheirArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"click", "1"}, "usage: click <x> <y> [long]\n"},
        {{"click", "1", "nan"}, "usage: click <x> <y> [long]\n"},
        {{"drag", "1", "2", "3"}, "usage: drag <x1> <y1> <x2> <y2> [ms]\n"},
        {{"drag", "1", "2", "3", "4", "-5"}, "usage: drag <x1> <y1> <x2> <y2> [ms]\n"},
        {{"key"}, "usage: key <combination, e.g. cmd+shift+left>\n"},
        {{"key", "cmd+x"}, "unknown key cmd+x\n"},
        {{"find"}, "iPhone Mirroring window not found (open the iPhone Mirroring app and unlock pairing once)\n"},
        {{"activate"},
         "cannot open /System/Applications/iPhone Mirroring.app: The application at /System/Applications/iPhone "
         "Mirroring.app can't be started.\n"},
    };
    for (const Case& c : cases) {
        auto run = runToCompletion(c.args);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    auto trusted = runToCompletion({"trusted"});
    EXPECT_EQ(trusted.status, 0);
    Json report = Json::parse(trusted.out);
    EXPECT_EQ(report["accessibility"], true);
    EXPECT_EQ(report["screen"], true);
}

TEST_F(AirPlayToolsTest, FindsAndActivatesTheMirroringWindow) {
    X11TestWindow mirror("iPhone Mirroring", "", 300, 40, 200, 400);
    auto run = runToCompletion({"find"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out), (Json{{"id", mirror.id()}, {"x", 300.0}, {"y", 40.0}, {"w", 200.0}, {"h", 400.0}}));
    auto activated = runToCompletion({"activate"});
    EXPECT_EQ(activated.status, 0) << activated.err;
    EXPECT_EQ(activated.out, "");
}

} // namespace
} // namespace velotrine
