// An engine host for tests: a recording phone link, settings of its own, virtual time, simulated windows, scripted text recognition and a scripted owner.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/Engine.h"
#include "engine/Screen.h"
#include "engine/HTTPServer.h"
#include "payments/PaymentGate.h"
#include "platform/defaults/FileDefaults.h"
#include "platform/sim/SimCaptureDevices.h"
#include "platform/sim/SimTextRecognizer.h"
#include "platform/sim/SimWindowList.h"
#include "support/TemporaryFolder.h"
#include "util/MainQueue.h"

namespace velotrine::testing {

// The driver of the bench's phone as the payment gate uses it: it records the pointer's moves and
// knows where they put it (nowhere at first); actions play through the link instead.
class PointerDriver final : public PhoneInput {
public:
    void tap(double, double, double) override {}
    void swipe(Point, Point, double) override {}
    void move(double x, double y) override;
    void nudge(int, int, bool) override {}
    void type(const std::vector<Keymap::Stroke>&) override {}
    void key(Keymap::Stroke) override {}
    void consumer(std::uint16_t) override {}
    std::optional<Point> position() override;
    void setPosition(std::optional<Point> position);
    // "move 1 1", in order.
    std::vector<std::string> moves() const;

private:
    mutable std::mutex mutex_;
    std::optional<Point> position_;
    std::vector<std::string> moves_;
};

// A phone link that records what the host starts and asks, and answers requests as a test says.
// Its one phone is "SIM-1": the USB screen `screen` with the host `host`.
class FakePhoneLink final : public PhoneLink {
public:
    using Routes = std::function<HTTPResponse(const HTTPRequest&)>;
    // Replaces the routes; at first GET "/" and "/status" answer a small status object, the
    // seven actions {"device": "SIM-1", "ok": true} and anything else 404 {"error": "not found"}.
    void setRoutes(Routes routes);
    // Reads and plays actions with these instead of the bench's phone SIM-1 and the routes.
    using Reader = std::function<::velotrine::Routes::Reading(const HTTPRequest&)>;
    using Player = std::function<HTTPResponse(const PhoneAction&)>;
    void setActions(Reader reader, Player player);
    // The routes at first.
    static HTTPResponse defaultRoutes(const HTTPRequest& request);

    HTTPResponse handle(const HTTPRequest& request) override;
    // Reads the body's parameters as the route table does, for the phone SIM-1.
    ::velotrine::Routes::Reading read(const HTTPRequest& request) override;
    // Answers what the routes answer to a POST to the action's path, recorded as that request.
    HTTPResponse play(const PhoneAction& action) override;
    // The screenshot's pixels of the phone SIM-1, whatever the selector.
    ::velotrine::Routes::PictureReading picture(const HTTPRequest& screenshot, const ::velotrine::Routes::FrameChoice& frame) override;
    // The phone's driver, `ownDriver` or else `driver`, whatever the host.
    std::shared_ptr<PhoneInput> input(const UUID& host) override;
    void startRegistry() override { record("start registry"); }
    void startBluetooth() override { record("start bluetooth"); }
    void restartBluetooth() override { record("restart bluetooth"); }
    void startScreens() override { record("start screens"); }
    void restartScreens() override { record("restart screens"); }
    void match() override { record("match"); }
    // `screen` for the phone's host while `usbScreens`, else nothing.
    std::shared_ptr<Screen> screenOf(const UUID& host) override;
    bool bluetoothAllowedAlways() override { return bluetoothAllowed; }
    bool cameraAuthorized() override { return cameraAllowed; }

    // Everything started, restarted and matched, in order.
    std::vector<std::string> calls() const;
    // Every request the routes answered, as "METHOD path" with the query ("GET /screenshot?format=png").
    std::vector<std::string> requests() const;

    std::shared_ptr<Screen> screen;
    std::shared_ptr<PointerDriver> driver = std::make_shared<PointerDriver>();
    std::shared_ptr<PhoneInput> ownDriver; // when set, the phone's driver instead of `driver`
    static inline const UUID host = *UUID::parse("51000001-0000-4000-8000-000000000001");
    std::atomic<bool> usbScreens{true};
    std::atomic<bool> bluetoothAllowed{false};
    std::atomic<bool> cameraAllowed{false};

private:
    void record(std::string call);
    std::pair<Reader, Player> actions() const;
    mutable std::mutex mutex_;
    Routes routes_;
    Reader reader_;
    Player player_;
    std::vector<std::string> calls_;
    std::vector<std::string> requests_;
};

// The owner as the payment gate asks them: each question answered by `answer` (no answer at first).
class ScriptedOwner final : public ApprovalAsker {
public:
    ApprovalAnswer ask(const ApprovalRequest& request, Clock::TimePoint deadline) override;
    std::function<ApprovalAnswer()> answer = [] { return ApprovalAnswer::timeout; };
    std::atomic<int> questions{0};
};

// An HTTP server on a loopback port of the system's choice that answers every request alike, or as a function says.
class AnsweringServer {
public:
    using Answer = std::function<HTTPResponse(const HTTPRequest&)>;
    explicit AnsweringServer(HTTPResponse answer);
    explicit AnsweringServer(Answer answer);
    std::uint16_t port() const { return server_.port(); }
    // The requests it has answered, as "path?query" in arrival order.
    std::vector<std::string> targets() const;

private:
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    HTTPServer server_;
};

class EngineBench {
public:
    // The link's phone shows a blank picture of 603 x 1311 pixels.
    EngineBench();
    // A host over the bench, on free ports unless given.
    std::shared_ptr<Engine> makeEngine();
    std::shared_ptr<Engine> makeEngine(Engine::Ports ports);

    TemporaryFolder folder;
    FileDefaults defaults{folder / "settings.json"};
    ManualClock clock;
    SimCaptureDevices captures;
    MainQueue main{clock};
    FakePhoneLink link;
    SimWindowList windows;
    SimTextRecognizer recognizer; // reads no text until a test says what it reads
    ScriptedOwner owner;
    PaymentGate gate;
};

// "METHOD path?query" of a request, the query in name order.
std::string describe(const HTTPRequest& request);

} // namespace velotrine::testing

namespace velotrine {
// Modes in test messages: "own", "stopped", "external(name)", "failed(message)".
std::ostream& operator<<(std::ostream& out, const Engine::Mode& mode);
} // namespace velotrine
