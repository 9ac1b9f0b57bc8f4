// A program that is no engine of ours holding the engine port, as the owner meets it: the engine
// host started against a real listener, and the app state polling it over loopback HTTP.
#include <gtest/gtest.h>

#include "AppFakes.h"
#include "app/EngineBench.h"
#include "platform/http/HTTPClient.h"
#include "support/LoopbackClient.h"
#include "support/RawListener.h"
#include "ui/pages/OverviewModel.h"

namespace velotrine {
namespace {

// The state of a first launch (the phone never set up) over the bench's engine host, after one tick.
class FirstLaunch {
public:
    explicit FirstLaunch(std::uint16_t enginePort) : engine_(bench_.makeEngine({enginePort, testing::freePort()})) {
        engine_->start();
        host_ = EngineHost::over(*engine_);
        AppServices services = app_.services();
        services.engine = host_.get();
        services.get = [](const std::string& url, Seconds timeout) { return HTTPClient::get(url, timeout, timeout); };
        state_ = std::make_unique<AppState>(services, app_.defaults);
        state_->startPolling();
        app_.drain();
    }
    const Engine& engine() const { return *engine_; }
    const AppState& state() const { return *state_; }
    OverviewModel overview() const { return OverviewModel::of(*state_, {}); }

private:
    testing::EngineBench bench_;
    std::shared_ptr<Engine> engine_;
    std::unique_ptr<EngineHost> host_;
    testing::FakeApp app_;
    std::unique_ptr<AppState> state_;
};

// A web server, say, that answers every path with a page: the other-engine notice names it, and
// nothing claims that Velotrine is still starting.
TEST(OtherProgramOnTheEnginePortTest, AnHTTPServerThatIsNoEngineIsShownAsTheOtherProgram) {
    const testing::AnsweringServer web(HTTPResponse{404, "text/html", {}, "<html><body>Not Found</body></html>"});
    const FirstLaunch launch(web.port());
    EXPECT_EQ(launch.engine().mode(), Engine::Mode::external("another app"));
    EXPECT_TRUE(launch.state().engineUp());
    EXPECT_TRUE(launch.state().usingOtherEngine());
    EXPECT_EQ(launch.state().otherEngineName(), "\u201Canother app\u201D");
    EXPECT_EQ(launch.state().notice(), std::nullopt);
    EXPECT_TRUE(launch.overview().otherEngine);
    EXPECT_EQ(launch.state().item(1).detail, "\u201Canother app\u201D handles Bluetooth on this Mac.");
}

// A server of another protocol gives no HTTP answer, so the engine can't be listened on: the
// setup window says so from the first launch on.
TEST(OtherProgramOnTheEnginePortTest, AServerOfAnotherProtocolStopsTheEngineAndTheSetupWindowSaysSo) {
    const testing::RawListener other("SSH-2.0-OpenSSH_9.2\r\n");
    const FirstLaunch launch(other.port());
    const std::string failure = "can't listen on 127.0.0.1:" + std::to_string(other.port()) + ": Address already in use";
    EXPECT_EQ(launch.engine().mode(), Engine::Mode::failed(failure));
    EXPECT_FALSE(launch.state().phoneWasSetUp());
    const OverviewModel::Box expected{"Velotrine couldn't start its phone connection",
                                      failure + ". Quit Velotrine and open it again."};
    EXPECT_EQ(launch.overview().problem, expected);
}

} // namespace
} // namespace velotrine
