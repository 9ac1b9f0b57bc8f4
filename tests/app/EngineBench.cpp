// The bench's parts; background work runs at once, on the caller's thread, so tests see its effects in order.
#include "app/EngineBench.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/ActionParameters.h"
#include "engine/Input.h"
#include "support/LoopbackClient.h"

namespace velotrine::testing {

void PointerDriver::move(double x, double y) {
    std::lock_guard lock(mutex_);
    position_ = Point{x, y};
    moves_.push_back(fmt::format("move {} {}", x, y));
}

std::optional<PhoneInput::Point> PointerDriver::position() {
    std::lock_guard lock(mutex_);
    return position_;
}

void PointerDriver::setPosition(std::optional<Point> position) {
    std::lock_guard lock(mutex_);
    position_ = position;
}

std::vector<std::string> PointerDriver::moves() const {
    std::lock_guard lock(mutex_);
    return moves_;
}

HTTPResponse FakePhoneLink::defaultRoutes(const HTTPRequest& request) {
    if (request.method == "GET" && (request.path == "/status" || request.path == "/")) {
        return HTTPResponse::json(Json{{"bluetooth", "advertising as Pocket Run"}, {"devices", Json::array()}, {"hostInput", true}});
    }
    if (request.method == "POST" && Engine::actions.count(request.path)) {
        return HTTPResponse::json(Json{{"device", "SIM-1"}, {"ok", true}});
    }
    return HTTPResponse::error("not found", 404);
}

std::string describe(const HTTPRequest& request) {
    std::string text = request.method + " " + request.path;
    char separator = '?';
    for (const auto& [name, value] : request.query) {
        text += separator + name + "=" + value;
        separator = '&';
    }
    return text;
}

void FakePhoneLink::setRoutes(Routes routes) {
    std::lock_guard lock(mutex_);
    routes_ = std::move(routes);
}

HTTPResponse FakePhoneLink::handle(const HTTPRequest& request) {
    Routes routes;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(describe(request));
        routes = routes_;
    }
    return routes ? routes(request) : defaultRoutes(request);
}

void FakePhoneLink::setActions(Reader reader, Player player) {
    std::lock_guard lock(mutex_);
    reader_ = std::move(reader);
    player_ = std::move(player);
}

std::pair<FakePhoneLink::Reader, FakePhoneLink::Player> FakePhoneLink::actions() const {
    std::lock_guard lock(mutex_);
    return {reader_, player_};
}

::velotrine::Routes::Reading FakePhoneLink::read(const HTTPRequest& request) {
    if (Reader reader = actions().first) return reader(request);
    PhoneAction target;
    target.host = host;
    target.device = Device{screen, host};
    target.id = "SIM-1";
    try {
        return ActionParameters::read(*PhoneAction::kindOf(request.path), request.body, target);
    } catch (const DeviceError& error) {
        return HTTPResponse::error(error.description);
    } catch (const Input::InputError& error) {
        return HTTPResponse::error(error.text());
    }
}

HTTPResponse FakePhoneLink::play(const PhoneAction& action) {
    if (Player player = actions().second) return player(action);
    return handle(HTTPRequest{"POST", action.path(), {}, Json::object()});
}

::velotrine::Routes::PictureReading FakePhoneLink::picture(const HTTPRequest& screenshot,
                                                          const ::velotrine::Routes::FrameChoice& frame) {
    return ::velotrine::Routes::pictureOf(Device{screen, host}, screenshot, frame);
}

std::shared_ptr<PhoneInput> FakePhoneLink::input(const UUID&) {
    if (ownDriver) return ownDriver;
    return driver;
}

std::shared_ptr<Screen> FakePhoneLink::screenOf(const UUID& phone) { return usbScreens && phone == host ? screen : nullptr; }

void FakePhoneLink::record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> FakePhoneLink::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> FakePhoneLink::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

ApprovalAnswer ScriptedOwner::ask(const ApprovalRequest&, Clock::TimePoint) {
    ++questions;
    return answer();
}

AnsweringServer::AnsweringServer(HTTPResponse answer)
    : AnsweringServer(Answer([answer = std::move(answer)](const HTTPRequest&) { return answer; })) {}

AnsweringServer::AnsweringServer(Answer answer)
    : answer_(std::move(answer)), server_(0, [this](const HTTPRequest& request) {
          {
              std::lock_guard lock(mutex_);
              targets_.push_back(describe(request).substr(request.method.size() + 1));
          }
          return answer_(request);
      }) {
    server_.start();
}

std::vector<std::string> AnsweringServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

EngineBench::EngineBench() : gate(defaults, owner, clock, std::make_unique<FairTurnstile>()) {
    const CaptureDevice phone{"SIM-1", "iPhone", "iOS Device", true};
    captures.plug(phone);
    link.screen = std::make_shared<Screen>(captures, phone, clock);
    captures.show(phone.uniqueID, CaptureFrame::of(std::make_shared<const Image>(Image::blank(603, 1311))));
}

std::shared_ptr<Engine> EngineBench::makeEngine() {
    Engine::Ports ports{freePort(), freePort()};
    while (ports.airplay == ports.engine) ports.airplay = freePort();
    return makeEngine(ports);
}

std::shared_ptr<Engine> EngineBench::makeEngine(Engine::Ports ports) {
    Engine::Services services;
    services.link = &link;
    services.defaults = &defaults;
    services.gate = &gate;
    services.recognizer = &recognizer;
    services.main = &main;
    services.sleeper = &clock;
    services.background = [](std::function<void()> work) { work(); };
    services.airplay = AirPlayServer::Environment{&windows, &clock, &clock, [] {}};
    return std::make_shared<Engine>(ports, std::move(services));
}

} // namespace velotrine::testing

namespace velotrine {

std::ostream& operator<<(std::ostream& out, const Engine::Mode& mode) {
    switch (mode.kind()) {
    case Engine::Mode::Kind::external: return out << "external(" << mode.text() << ")";
    case Engine::Mode::Kind::failed: return out << "failed(" << mode.text() << ")";
    case Engine::Mode::Kind::stopped: return out << "stopped";
    case Engine::Mode::Kind::own: return out << "own";
    }
    return out;
}

} // namespace velotrine
