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
    SharedImage image;
    std::string missing;
};

Picture decoded(const std::string& bytes, const std::string& source) {
    auto image = ImageCodec::decode(bytes);
    if (!image) return {nullptr, source + " is not a picture"};
    return {std::make_shared<const Image>(std::move(*image)), ""};
}

// The "error" text of an error answer, in parentheses, or nothing.
std::string errorOf(const Json& answer) {
    if (!answer.is_object() || !answer.contains("error") || !answer["error"].is_string()) return "";
    return " (" + answer["error"].get<std::string>() + ")";
}

std::string errorOf(const std::string& body) { return errorOf(Json::parse(body, nullptr, false)); }

Picture ownAirPlayPicture(AirPlayServer& server) {
    auto capture = server.capture();
    if (!capture) return {nullptr, "no AirPlay capture: " + server.lastError().value_or("no capture")};
    RenderedFrame frame = renderFrame(*capture, airplayLongestEdge, true, true, false);
    if (!frame.data) return {nullptr, "the AirPlay frame could not be rendered" + errorOf(frame.fields)};
    return decoded(*frame.data, "the AirPlay frame");
}

Picture externalAirPlayPicture(const std::string& airplayURL) {
    const std::string url = airplayURL + "/frame.png?maxEdge=" + std::to_string(airplayLongestEdge);
    auto answer = HTTPClient::get(url, externalFrameTimeout, externalFrameWait);
    if (!answer.response) return {nullptr, url + " did not answer: " + answer.error};
    if (answer.response->status != 200) {
        return {nullptr, url + " answered " + std::to_string(answer.response->status) + errorOf(answer.response->body)};
    }
    return decoded(answer.response->body, "the answer of " + url);
}

Picture airplayPicture(const Engine& engine) {
    if (auto server = engine.airplayServer()) return ownAirPlayPicture(*server);
    if (engine.airplayMode().kind() == Engine::Mode::Kind::external) return externalAirPlayPicture(engine.airplayURL());
    return {nullptr, "nobody serves AirPlay frames (" + engine.airplayMode().text() + ")"};
}

Picture usbPicture(const Screen& screen, Clock::TimePoint since) {
    const Clock::TimePoint until = since + std::chrono::duration_cast<Clock::TimePoint::duration>(freshFrameWait);
    SharedImage frame = screen.frameSince(since, until);
    if (!frame) return {nullptr, "no new frame from " + screen.name() + " within a second"};
    return {std::move(frame), ""};
}

} // namespace

std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const PhoneAction& action, Clock::TimePoint since) {
    const Engine::Services& services = engine.services();
    Picture picture = action.device ? usbPicture(*action.device->screen, since) : airplayPicture(engine);
    if (!picture.image) {
        log("payment guard: no frame for " + action.path() + ": " + picture.missing);
        return std::nullopt;
    }
    auto records = recognizeChecked(*picture.image, *services.recognizer);
    if (!records) log("payment guard: no frame for " + action.path() + ": text recognition failed");
    PaymentGate::Frame frame;
    frame.lines = PaymentGuard::lines(records.value_or(std::vector<OCRLine>{}));
    frame.size = {static_cast<double>(picture.image->width), static_cast<double>(picture.image->height)};
    frame.textRecognized = records.has_value();
    return frame;
}

} // namespace velotrine
