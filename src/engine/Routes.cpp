// The engine's route table: dispatch, phone and host selection, and actions read, then played.
#include "engine/Routes.h"

#include "engine/ActionParameters.h"
#include "engine/Input.h"
#include "engine/RouteParameters.h"
#include "util/Utf8.h"

namespace velotrine::Routes {
namespace {

namespace P = RouteParameters;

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

// The phone an action goes to, and its parameters; the path is one of `actions`.
PhoneAction readAction(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts) {
    const auto selector = P::selector(request);
    PhoneAction target;
    if (auto host = hostOnly(selector, request.body, devices, hosts)) {
        target.host = *host;
        target.id = host->text();
    } else {
        target.device = devices.find(selector);
        target.host = devices.host(*target.device);
        target.id = target.device->id();
    }
    return ActionParameters::read(*PhoneAction::kindOf(request.path), request.body, std::move(target));
}

HTTPResponse playAction(const PhoneAction& action, Devices& devices) {
    action.play(*devices.input(action.host));
    return HTTPResponse::json({{"device", action.id}, {"ok", true}});
}

HTTPResponse status(Devices& devices, BluetoothHosts& hosts) {
    const std::vector<UUID> connected = hosts.connectedHosts();
    const std::vector<Device> phones = devices.all(connected);
    return HTTPResponse::json({{"bluetooth", hosts.state()},
                               {"devices", deviceObjects(phones)},
                               {"hostInput", true},
                               {"hosts", hostTexts(connected)},
                               {"unmatchedHosts", hostTexts(Devices::unmatchedHosts(phones, connected))}});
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
    auto format = request.query.find("format");
    const bool png = format != request.query.end() && format->second == "png";
    // One frame gives both the picture and the sizes in the headers.
    const Picture shot = pictureOf(devices.find(P::selector(request)), request, newestFrame);
    const HTTPResponse noFrame = HTTPResponse::error("no frame yet from " + shot.device.screen->name() + ": unlock it", 503);
    if (!shot.image) return noFrame;
    auto bytes = Screen::encoded(*shot.image, png);
    if (!bytes) return noFrame;
    HTTPResponse response;
    response.contentType = png ? "image/png" : "image/jpeg";
    response.body = std::move(*bytes);
    response.headers = {{"X-Device", shot.device.id()},
                        {"X-Screen-Width", std::to_string(shot.frame->width)},
                        {"X-Screen-Height", std::to_string(shot.frame->height)},
                        {"X-Image-Width", std::to_string(shot.image->width)},
                        {"X-Image-Height", std::to_string(shot.image->height)}};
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
    if (method == "POST" && actions.count(path)) return playAction(readAction(request, devices, hosts), devices);
    return HTTPResponse::error("not found", 404);
}

// The answer of `work`, or of the failure it raised: the failure's own text, with status 400.
template <typename Work>
auto answered(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const DeviceError& error) {
        return HTTPResponse::error(error.description);
    } catch (const Input::InputError& error) { // its text whole: what() would end at a NUL in a key name
        return HTTPResponse::error(error.text());
    } catch (const std::exception& error) {
        return HTTPResponse::error(error.what());
    }
}

} // namespace

HTTPResponse handle(const HTTPRequest& request) { return handle(request, Devices::shared(), BluetoothHosts::shared()); }

HTTPResponse handle(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts) {
    return answered([&] { return dispatch(request, devices, hosts); });
}

Reading read(const HTTPRequest& request) { return read(request, Devices::shared(), BluetoothHosts::shared()); }

Reading read(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts) {
    if (!actions.count(request.path)) return HTTPResponse::error("not found", 404);
    return answered([&]() -> Reading { return readAction(request, devices, hosts); });
}

HTTPResponse play(const PhoneAction& action) { return play(action, Devices::shared()); }

SharedImage newestFrame(const Screen& screen) { return screen.frame(); }

PictureReading picture(const HTTPRequest& request, const FrameChoice& frame) {
    return picture(request, Devices::shared(), frame);
}

PictureReading picture(const HTTPRequest& request, Devices& devices, const FrameChoice& frame) {
    return answered([&]() -> PictureReading { return pictureOf(devices.find(P::selector(request)), request, frame); });
}

Picture pictureOf(Device device, const HTTPRequest& request, const FrameChoice& frame) {
    Picture picture{std::move(device), nullptr, nullptr};
    picture.frame = frame(*picture.device.screen);
    picture.image = Screen::picture(picture.frame, P::queryLimit(request, "maxWidth"), P::queryLimit(request, "maxEdge"));
    if (!picture.image) picture.frame = nullptr;
    return picture;
}

HTTPResponse play(const PhoneAction& action, Devices& devices) {
    return answered([&] { return playAction(action, devices); });
}

} // namespace velotrine::Routes
