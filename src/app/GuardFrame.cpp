// Three places a picture of the phone can come from; whichever is read, it is recognised the same way.
#include "app/GuardFrame.h"

#include <string>

#include "app/Engine.h"
#include "capture/FrameRenderer.h"
#include "capture/TextRecognition.h"
#include "log/Log.h"
#include "platform/http/HTTPClient.h"
#include "platform/image/ImageCodec.h"

namespace velotrine {

namespace {

constexpr std::int64_t airplayLongestEdge = 2600;
constexpr Seconds externalFrameTimeout{5};
constexpr Seconds externalFrameWait{6};

// A picture of the phone's screen, or why there is none.
struct Picture {
    std::optional<Image> image;
    std::string missing;
};

Picture decoded(const std::string& bytes, const std::string& source) {
    auto image = ImageCodec::decode(bytes);
    if (!image) return {std::nullopt, source + " is not a picture"};
    return {std::move(image), ""};
}

// The "error" text of an error answer, in parentheses, or nothing.
std::string errorOf(const Json& answer) {
    if (!answer.is_object() || !answer.contains("error") || !answer["error"].is_string()) return "";
    return " (" + answer["error"].get<std::string>() + ")";
}

std::string errorOf(const std::string& body) { return errorOf(Json::parse(body, nullptr, false)); }

Picture ownAirPlayPicture(AirPlayServer& server) {
    auto capture = server.capture();
    if (!capture) return {std::nullopt, "no AirPlay capture: " + server.lastError().value_or("no capture")};
    RenderedFrame frame = renderFrame(*capture, airplayLongestEdge, true, true, false);
    if (!frame.data) return {std::nullopt, "the AirPlay frame could not be rendered" + errorOf(frame.fields)};
    return decoded(*frame.data, "the AirPlay frame");
}

Picture externalAirPlayPicture(const std::string& airplayURL) {
    const std::string url = airplayURL + "/frame.png?maxEdge=" + std::to_string(airplayLongestEdge);
    auto answer = HTTPClient::get(url, externalFrameTimeout, externalFrameWait);
    if (!answer.response) return {std::nullopt, url + " did not answer: " + answer.error};
    if (answer.response->status != 200) {
        return {std::nullopt, url + " answered " + std::to_string(answer.response->status) + errorOf(answer.response->body)};
    }
    return decoded(answer.response->body, "the answer of " + url);
}

Picture airplayPicture(const Engine& engine) {
    if (auto server = engine.airplayServer()) return ownAirPlayPicture(*server);
    if (engine.airplayMode().kind() == Engine::Mode::Kind::external) return externalAirPlayPicture(engine.airplayURL());
    return {std::nullopt, "nobody serves AirPlay frames (" + engine.airplayMode().text() + ")"};
}

Picture usbPicture(PhoneLink& link, const HTTPRequest& request) {
    HTTPRequest screenshot{"GET", "/screenshot", {{"format", "png"}}, Json::object()};
    if (auto device = request.body.find("device"); device != request.body.end() && device->is_string()) {
        screenshot.query["device"] = device->get<std::string>();
    } else if (auto queried = request.query.find("device"); queried != request.query.end()) {
        screenshot.query["device"] = queried->second;
    }
    HTTPResponse answer = link.handle(screenshot);
    if (answer.status != 200) {
        return {std::nullopt, "the USB screenshot answered " + std::to_string(answer.status) + errorOf(answer.body)};
    }
    return decoded(answer.body, "the USB screenshot");
}

} // namespace

std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const HTTPRequest& request) {
    const Engine::Services& services = engine.services();
    const bool airplaySide = request.body.contains("host") || !services.link->hasUSBScreens();
    Picture picture = airplaySide ? airplayPicture(engine) : usbPicture(*services.link, request);
    if (!picture.image) {
        log("payment guard: no frame for " + request.path + ": " + picture.missing);
        return std::nullopt;
    }
    auto records = recognizeChecked(*picture.image, *services.recognizer);
    if (!records) log("payment guard: no frame for " + request.path + ": text recognition failed");
    PaymentGate::Frame frame;
    frame.lines = PaymentGuard::lines(records.value_or(std::vector<OCRLine>{}));
    frame.size = {static_cast<double>(picture.image->width), static_cast<double>(picture.image->height)};
    frame.textRecognized = records.has_value();
    return frame;
}

} // namespace velotrine
