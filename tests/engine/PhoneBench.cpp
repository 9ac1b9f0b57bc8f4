// The simulated-phone bench shared by the registry, matching and route tests.
#include "engine/PhoneBench.h"

#include <fmt/format.h>

#include "engine/HIDReportMap.h"
#include "engine/Routes.h"
#include "support/LoopbackClient.h"

namespace velotrine::testing {

void RecordingInput::record(std::string call) {
    std::lock_guard guard(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> RecordingInput::calls() const {
    std::lock_guard guard(mutex_);
    return calls_;
}

void RecordingInput::point(double x, double y) {
    {
        std::lock_guard guard(mutex_);
        position_ = Point{std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
    }
    if (!screen_) return;
    const auto axis = [](double f) {
        return static_cast<std::uint16_t>(std::lround(std::clamp(f, 0.0, 1.0) * HIDReportMap::absoluteMax));
    };
    const std::uint16_t ax = axis(x), ay = axis(y);
    const std::uint8_t report[5] = {0, std::uint8_t(ax & 0xFF), std::uint8_t(ax >> 8), std::uint8_t(ay & 0xFF),
                                    std::uint8_t(ay >> 8)};
    screen_->receive(ReportID::absolutePointer, report);
}

void RecordingInput::tap(double x, double y, double hold) {
    point(x, y);
    record(fmt::format("tap {} {} {}", x, y, hold));
}
void RecordingInput::swipe(Point from, Point to, double duration) {
    point(to.first, to.second);
    record(fmt::format("swipe {} {} {} {} {}", from.first, from.second, to.first, to.second, duration));
}
void RecordingInput::move(double x, double y) {
    point(x, y);
    record(fmt::format("move {} {}", x, y));
}
void RecordingInput::nudge(int dx, int dy, bool click) {
    if (dx != 0 || dy != 0) {
        std::lock_guard guard(mutex_);
        position_.reset();
    }
    record(fmt::format("nudge {} {} {}", dx, dy, click));
}
void RecordingInput::type(const std::vector<Keymap::Stroke>& strokes) {
    std::string call = "type";
    for (const auto& stroke : strokes) call += fmt::format(" {:02X}/{:02X}", stroke.code, stroke.modifiers);
    record(call);
}
void RecordingInput::key(Keymap::Stroke stroke) { record(fmt::format("key {:02X}/{:02X}", stroke.code, stroke.modifiers)); }
void RecordingInput::consumer(std::uint16_t usage) { record(fmt::format("consumer {}", usage)); }
std::optional<PhoneInput::Point> RecordingInput::position() {
    std::lock_guard guard(mutex_);
    return position_;
}

std::vector<UUID> RecordingHosts::connectedHosts() {
    std::lock_guard guard(mutex_);
    return connected_;
}

std::shared_ptr<PhoneInput> RecordingHosts::makeInput(const UUID& host) {
    std::lock_guard guard(mutex_);
    ++inputsMade;
    auto screen = screens_.find(host);
    auto input = std::make_shared<RecordingInput>(screen == screens_.end() ? nullptr : screen->second);
    inputs_[host] = input;
    return input;
}

void RecordingHosts::connect(const UUID& host, SimPhoneScreen* screen) {
    {
        std::lock_guard guard(mutex_);
        connected_.push_back(host);
        screens_[host] = screen;
    }
    if (onHostsChanged) onHostsChanged();
}

void RecordingHosts::disconnect(const UUID& host) {
    {
        std::lock_guard guard(mutex_);
        std::erase(connected_, host);
    }
    if (onHostsChanged) onHostsChanged();
}

std::vector<std::string> RecordingHosts::calls(const UUID& host) {
    std::lock_guard guard(mutex_);
    auto input = inputs_.find(host);
    return input == inputs_.end() ? std::vector<std::string>{} : input->second->calls();
}

PhoneBench::PhoneBench(BluetoothHosts* given, Sleeper* sleeper) : bluetooth(given ? *given : hosts) {
    registry = std::make_unique<Devices>(screens, bluetooth, sleeper ? *sleeper : clock, folder / "support/pairings.json",
                                         [this](Seconds delay, std::function<void()> work) {
                                             scheduled.emplace_back(delay, std::move(work));
                                         });
    screens.start();
}

PhoneBench::~PhoneBench() { server_.reset(); }

SimPhoneScreen& PhoneBench::addPhone(const std::string& screenID, const std::string& name, std::optional<UUID> host,
                                     int width, int height) {
    phones_.push_back(std::make_unique<SimPhoneScreen>(devices, CaptureDevice{screenID, name, "iOS Device", true},
                                                       SimPhoneScreen::builtInPicture(width, height)));
    SimPhoneScreen& phone = *phones_.back();
    phone.plug();
    if (host) hosts.connect(*host, &phone);
    return phone;
}

void PhoneBench::addDarkScreen(const std::string& screenID, const std::string& name) {
    devices.plug(CaptureDevice{screenID, name, "iOS Device", true});
}

void PhoneBench::unplug(const std::string& screenID) { devices.unplug(screenID); }

std::vector<double> PhoneBench::runScheduled() {
    std::vector<double> delays;
    while (!scheduled.empty()) {
        auto [delay, work] = std::move(scheduled.front());
        scheduled.pop_front();
        delays.push_back(delay.count());
        work();
    }
    return delays;
}

std::uint16_t PhoneBench::port() {
    std::call_once(serverStarted_, [this] {
        server_ = std::make_unique<HTTPServer>(0, [this](const HTTPRequest& request) {
            return Routes::handle(request, *registry, bluetooth);
        });
        server_->start();
    });
    return server_->port();
}

Answer PhoneBench::call(const std::string& method, const std::string& target, const std::string& body) {
    std::string request = method + " " + target + " HTTP/1.1\r\n";
    if (!body.empty()) request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    auto raw = exchange(port(), request);
    Answer answer;
    if (!raw) return answer;
    answer.status = std::stoi(raw->substr(9, 3));
    const std::size_t end = raw->find("\r\n\r\n");
    std::size_t at = raw->find("\r\n") + 2;
    while (at < end) {
        const std::size_t lineEnd = raw->find("\r\n", at);
        const std::string line = raw->substr(at, lineEnd - at);
        const std::size_t colon = line.find(':');
        answer.headers[line.substr(0, colon)] = line.substr(colon + 2);
        at = lineEnd + 2;
    }
    answer.body = bodyOf(*raw);
    return answer;
}

UUID hostID(int n) { return *UUID::parse(fmt::format("{0:08X}-0000-4000-8000-{0:012X}", n)); }

} // namespace velotrine::testing
