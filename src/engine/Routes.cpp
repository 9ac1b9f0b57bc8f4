// The engine's route table: dispatch, phone and host selection, coordinate conversion and the actions.
#include "engine/Routes.h"

#include <cmath>
#include <limits>

#include "engine/Input.h"
#include "engine/RouteParameters.h"
#include "engine/SnapshotSize.h"
#include "util/Utf8.h"

namespace velotrine::Routes {
namespace {

namespace P = RouteParameters;

constexpr double longestGesture = 60;  // seconds: "hold" and "duration" beyond this would stall a host
constexpr double largestNudge = 32767; // pointer units each way

Json hostTexts(const std::vector<UUID>& hosts) {
    Json list = Json::array();
    for (const UUID& host : hosts) list.push_back(host.text());
    return list;
}

Json deviceObjects(const std::vector<Device>& devices) {
    Json list = Json::array();
    for (const Device& device : devices) list.push_back(device.json());
    return list;
}

// A number parameter that must be finite and within [low, high] when given.
std::optional<double> checked(const Json& body, const std::string& key, double low, double high,
                              const std::string& complaint) {
    auto value = P::number(body, key);
    if (value && !(std::isfinite(*value) && *value >= low && *value <= high)) throw DeviceError{complaint};
    return value;
}

class Action {
public:
    Action(const Json& body, const std::optional<Device>& device) : body_(body), device_(device) {}

    // The point named by the two keys, as fractions of the screen.
    PhoneInput::Point point(const std::string& xKey, const std::string& yKey) const {
        const auto x = P::number(body_, xKey);
        const auto y = P::number(body_, yKey);
        const bool fraction = P::boolean(body_, "fraction").value_or(false);
        if (!device_ && !(fraction && x && y))
            throw DeviceError{"without a USB screen, " + xKey + "/" + yKey + " must be fractions (0-1) with fraction: true"};
        if (!x || !y) throw DeviceError{xKey + " and " + yKey + " are required"};
        if (!std::isfinite(*x) || !std::isfinite(*y)) throw DeviceError{xKey + " and " + yKey + " must be finite numbers"};
        if (fraction) return {*x, *y};
        const auto [width, height] = pixelSpace();
        return {*x / width, *y / height};
    }

private:
    // The size that pixel coordinates refer to: the newest frame, as scaled by "maxEdge", with
    // "width" and "height" overriding.
    std::pair<double, double> pixelSpace() const {
        auto size = device_->screen->size();
        if (!size) throw DeviceError{"no frame yet from " + device_->screen->name()};
        auto [width, height] = *size;
        const double most = std::numeric_limits<int>::max();
        if (auto maxEdge = checked(body_, "maxEdge", 1, HUGE_VAL, "maxEdge must be a number of at least 1")) {
            const PixelSize scaled = snapshotSize(std::nullopt, static_cast<int>(std::min(std::trunc(*maxEdge), most)), width, height);
            width = scaled.width;
            height = scaled.height;
        }
        if (auto given = checked(body_, "width", 1, HUGE_VAL, "width must be a number of at least 1")) width = *given;
        if (auto given = checked(body_, "height", 1, HUGE_VAL, "height must be a number of at least 1")) height = *given;
        return {width, height};
    }

    const Json& body_;
    const std::optional<Device>& device_;
};

HTTPResponse perform(const std::string& path, const Json& body, PhoneInput& input, const Action& action,
                     const std::string& id) {
    if (path == "/tap") {
        const auto at = action.point("x", "y");
        const double hold = checked(body, "hold", 0, longestGesture, "hold must be between 0 and 60 seconds").value_or(0.08);
        input.tap(at.first, at.second, hold);
    } else if (path == "/swipe") {
        const auto from = action.point("x1", "y1");
        const auto to = action.point("x2", "y2");
        const double duration =
            checked(body, "duration", 0, longestGesture, "duration must be between 0 and 60 seconds").value_or(0.3);
        input.swipe(from, to, duration);
    } else if (path == "/move") {
        const auto at = action.point("x", "y");
        input.move(at.first, at.second);
    } else if (path == "/nudge") {
        const double dx = P::wholeNumber(body, "dx").value_or(0);
        const double dy = P::wholeNumber(body, "dy").value_or(0);
        if (std::abs(dx) > largestNudge || std::abs(dy) > largestNudge) throw DeviceError{"dx and dy must be within ±32767"};
        input.nudge(static_cast<int>(dx), static_cast<int>(dy), P::boolean(body, "click").value_or(false));
    } else if (path == "/type") {
        auto text = P::text(body, "text");
        if (!text) throw DeviceError{"text is required"};
        input.type(*text);
    } else if (path == "/key") {
        auto key = P::text(body, "key");
        if (!key) throw DeviceError{"key is required"};
        input.key(*key, P::texts(body, "modifiers").value_or(std::vector<std::string>{}));
    } else {
        input.consumer(0x0223); // Home
    }
    return HTTPResponse::json({{"device", id}, {"ok", true}});
}

// The connected host an action names, or the only one when no USB screen exists.
std::optional<UUID> hostOnly(const std::optional<std::string>& selector, const Json& body, Devices& devices,
                             BluetoothHosts& hosts) {
    std::vector<std::string> candidates;
    if (auto host = P::text(body, "host")) candidates.push_back(*host);
    if (selector) candidates.push_back(*selector);
    const std::vector<UUID> connected = hosts.connectedHosts();
    for (const std::string& candidate : candidates) {
        const std::string wanted = Utf8::lowercased(candidate);
        for (const UUID& host : connected)
            if (Utf8::lowercased(host.text()) == wanted) return host;
    }
    if (body.contains("host")) {
        const Json& value = body["host"];
        throw DeviceError{"no connected Bluetooth host " + (value.is_string() ? value.get<std::string>() : JsonWriter::wire(value))};
    }
    if (!devices.all().empty()) return std::nullopt;
    if (connected.empty())
        throw DeviceError{"no iPhone connected over Bluetooth and no screen on USB: pair \"" + hosts.localName() +
                          "\" in its Bluetooth settings"};
    if (connected.size() == 1) return connected.front();
    throw DeviceError{std::to_string(connected.size()) +
                      " Bluetooth hosts are connected and no screen is on USB, pass host (one of /status hosts)"};
}

HTTPResponse action(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts) {
    const auto selector = P::selector(request);
    std::optional<Device> device;
    std::shared_ptr<PhoneInput> input;
    std::string id;
    if (auto host = hostOnly(selector, request.body, devices, hosts)) {
        input = devices.input(*host);
        id = host->text();
    } else {
        device = devices.find(selector);
        input = devices.input(*device);
        id = device->id();
    }
    return perform(request.path, request.body, *input, Action(request.body, device), id);
}

HTTPResponse status(Devices& devices, BluetoothHosts& hosts) {
    return HTTPResponse::json({{"bluetooth", hosts.state()},
                               {"devices", deviceObjects(devices.all())},
                               {"hostInput", true},
                               {"hosts", hostTexts(hosts.connectedHosts())},
                               {"unmatchedHosts", hostTexts(devices.unmatchedHosts())}});
}

HTTPResponse match(const HTTPRequest& request, Devices& devices) {
    const auto matched = devices.match(P::boolean(request.body, "force").value_or(false),
                                       P::boolean(request.body, "probe").value_or(false));
    Json pairs = Json::object();
    for (const auto& [screen, host] : matched) pairs[screen] = host.text();
    return HTTPResponse::json({{"devices", deviceObjects(devices.all())},
                               {"matched", pairs},
                               {"unmatchedHosts", hostTexts(devices.unmatchedHosts())}});
}

HTTPResponse pair(const HTTPRequest& request, Devices& devices) {
    auto host = P::text(request.body, "host");
    auto uuid = host ? UUID::parse(*host) : std::nullopt;
    if (!uuid) return HTTPResponse::error("host is required (a UUID from unmatchedHosts)");
    devices.pair(devices.find(P::selector(request)), *uuid);
    return HTTPResponse::json({{"devices", deviceObjects(devices.all())}});
}

HTTPResponse screenshot(const HTTPRequest& request, Devices& devices) {
    const Device device = devices.find(P::selector(request));
    auto format = request.query.find("format");
    const bool png = format != request.query.end() && format->second == "png";
    const auto maxWidth = P::queryLimit(request, "maxWidth");
    const auto maxEdge = P::queryLimit(request, "maxEdge");
    const HTTPResponse noFrame = HTTPResponse::error("no frame yet from " + device.screen->name() + ": unlock it", 503);
    // One frame gives both the picture and the sizes in the headers.
    const SharedImage frame = device.screen->frame();
    if (!frame) return noFrame;
    auto bytes = Screen::snapshot(*frame, png, maxWidth, maxEdge);
    if (!bytes) return noFrame;
    const PixelSize image = snapshotSize(maxWidth, maxEdge, frame->width, frame->height);
    HTTPResponse response;
    response.contentType = png ? "image/png" : "image/jpeg";
    response.body = std::move(*bytes);
    response.headers = {{"X-Device", device.id()},
                        {"X-Screen-Width", std::to_string(frame->width)},
                        {"X-Screen-Height", std::to_string(frame->height)},
                        {"X-Image-Width", std::to_string(image.width)},
                        {"X-Image-Height", std::to_string(image.height)}};
    return response;
}

HTTPResponse dispatch(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts) {
    const std::string& method = request.method;
    const std::string& path = request.path;
    if (method == "GET" && (path == "/" || path == "/status")) return status(devices, hosts);
    if (method == "GET" && path == "/devices") return HTTPResponse::json({{"devices", deviceObjects(devices.all())}});
    if (method == "POST" && path == "/match") return match(request, devices);
    if (method == "POST" && path == "/pair") return pair(request, devices);
    if (method == "GET" && path == "/screenshot") return screenshot(request, devices);
    if (method == "POST" && actions.count(path)) return action(request, devices, hosts);
    return HTTPResponse::error("not found", 404);
}

} // namespace

HTTPResponse handle(const HTTPRequest& request) { return handle(request, Devices::shared(), BluetoothHosts::shared()); }

HTTPResponse handle(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts) {
    try {
        return dispatch(request, devices, hosts);
    } catch (const DeviceError& error) {
        return HTTPResponse::error(error.description);
    } catch (const Input::InputError& error) { // its text whole: what() would end at a NUL in a key name
        return HTTPResponse::error(error.text());
    } catch (const std::exception& error) {
        return HTTPResponse::error(error.what());
    }
}

} // namespace velotrine::Routes
