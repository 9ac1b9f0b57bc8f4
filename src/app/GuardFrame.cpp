// Three places a picture of the phone can come from, each read for a frame no older than the moment asked for, as pixels; whichever is read, it is recognised the same way.
#include "app/GuardFrame.h"

#include <future>
#include <string>

#include "app/Engine.h"
#include "capture/FrameRenderer.h"
#include "capture/TextRecognition.h"
#include "engine/PointerChange.h"
#include "log/Log.h"
#include "platform/http/HTTPClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"

namespace velotrine {

namespace {

constexpr std::int64_t airplayLongestEdge = 2600;
constexpr Seconds externalFrameTimeout{5};
constexpr Seconds externalFrameWait{6};
constexpr Seconds externalFramePoll{0.05};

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

Clock::TimePoint::duration asDuration(Seconds seconds) { return std::chrono::duration_cast<Clock::TimePoint::duration>(seconds); }

// A window capture keeps the frame of the window's last change, seconds or minutes old on a
// still or stalled mirror: the gate gets a frame taken now, its pixels cut out and scaled as a
// rendering would encode them.
Picture ownAirPlayPicture(AirPlayServer& server) {
    auto capture = server.capture();
    if (!capture) return {nullptr, "no AirPlay capture: " + server.lastError().value_or("no capture")};
    if (!capture->refreshed(freshFrameWait)) return {nullptr, "no new AirPlay frame within a second"};
    FramePicture picture = framePicture(*capture, airplayLongestEdge, true);
    if (picture.error) return {nullptr, std::string("the AirPlay frame could not be rendered (") + picture.error + ")"};
    return {std::make_shared<const Image>(std::move(picture.image)), ""};
}

// The seconds since another program's capture received its newest frame, from its status; nothing
// when it has none or does not say.
std::optional<double> frameAge(const std::string& airplayURL) {
    auto answer = HTTPClient::get(airplayURL + "/status", externalFrameTimeout, externalFrameWait);
    if (!answer.response || answer.response->status != 200) return std::nullopt;
    const Json status = Json::parse(answer.response->body, nullptr, false);
    if (!status.is_object() || !status.contains("frame") || !status["frame"].is_object()) return std::nullopt;
    const Json& age = status["frame"]["age_ms"];
    if (!age.is_number()) return std::nullopt;
    return age.get<double>() / 1000;
}

// Another program captures the window and can't be asked for a new frame: its newest counts once
// it arrived at `since` or later, which it does when the phone's screen changes meanwhile.
Picture externalAirPlayPicture(const std::string& airplayURL, const Clock& clock, Sleeper& sleeper, Clock::TimePoint since) {
    const Clock::TimePoint until = since + asDuration(freshFrameWait);
    for (;;) {
        const auto age = frameAge(airplayURL);
        if (age && clock.now() - asDuration(Seconds(*age)) >= since) break;
        if (clock.now() >= until) return {nullptr, "no new frame from " + airplayURL + " within a second"};
        sleeper.sleep(externalFramePoll);
    }
    const std::string url = airplayURL + "/frame.png?maxEdge=" + std::to_string(airplayLongestEdge);
    auto answer = HTTPClient::get(url, externalFrameTimeout, externalFrameWait);
    if (!answer.response) return {nullptr, url + " did not answer: " + answer.error};
    if (answer.response->status != 200) {
        return {nullptr, url + " answered " + std::to_string(answer.response->status) + errorOf(answer.response->body)};
    }
    return decoded(answer.response->body, "the answer of " + url);
}

// A frame of the mirroring window from `since` or later: the pointer the gate parked shows in it
// only once the mirror has caught up.
Picture airplayPicture(const Engine& engine, Clock::TimePoint since) {
    const AirPlayServer::Environment& airplay = engine.services().airplay;
    if (const auto left = since - airplay.clock->now(); left > left.zero()) airplay.sleeper->sleep(left);
    if (auto server = engine.airplayServer()) return ownAirPlayPicture(*server);
    if (engine.airplayMode().kind() == Engine::Mode::Kind::external) {
        return externalAirPlayPicture(engine.airplayURL(), *airplay.clock, *airplay.sleeper, since);
    }
    return {nullptr, "nobody serves AirPlay frames (" + engine.airplayMode().text() + ")"};
}

// The pixels the USB screenshot of the screen would encode at its default size, of the frame `choice` gives.
Picture usbPicture(PhoneLink& link, const Screen& screen, const Routes::FrameChoice& choice) {
    const HTTPRequest screenshot{"GET", "/screenshot", {{"device", screen.id()}}, Json::object()};
    Routes::PictureReading reading = link.picture(screenshot, choice);
    if (const auto* refusal = std::get_if<HTTPResponse>(&reading))
        return {nullptr, "the USB screenshot answered " + std::to_string(refusal->status) + errorOf(refusal->body)};
    SharedImage image = std::get<Routes::Picture>(reading).image;
    if (!image) return {nullptr, "no new frame from " + screen.name() + " within a second"};
    return {std::move(image), ""};
}

// The phone's own USB screen, also for an action that named its Bluetooth host; the AirPlay mirror
// only for a phone that shows its screen over USB to no one.
std::shared_ptr<Screen> usbScreenOf(const Engine& engine, const PhoneAction& action) {
    return action.device ? action.device->screen : engine.services().link->screenOf(action.host);
}

using Thumbnail = std::vector<std::uint8_t>;

// The pointer-change measure's thumbnail of a picture.
Thumbnail thumbnailOf(const Image& picture) {
    return ImageScaler::grey(picture, PointerChange::thumbnailWidth, PointerChange::thumbnailHeight);
}

// The same of a frame's picture; empty for no picture.
Thumbnail thumbnailOf(const SharedFrame& frame) {
    const SharedImage picture = frame ? frame->picture() : nullptr;
    return picture ? thumbnailOf(*picture) : Thumbnail{};
}

std::optional<PaymentGate::Frame> recognised(const Engine& engine, const PhoneAction& action, const Picture& picture,
                                             const GuardedPhone::Taken& taken) {
    if (!picture.image) {
        log("payment guard: no frame for " + action.path() + ": " + picture.missing);
        return std::nullopt;
    }
    if (taken) taken();
    auto records = recognizeChecked(*picture.image, *engine.services().recognizer);
    if (!records) log("payment guard: no frame for " + action.path() + ": text recognition failed");
    PaymentGate::Frame frame;
    frame.lines = PaymentGuard::lines(records.value_or(std::vector<OCRLine>{}));
    frame.size = {static_cast<double>(picture.image->width), static_cast<double>(picture.image->height)};
    frame.textRecognized = records.has_value();
    return frame;
}

} // namespace

std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const PhoneAction& action, Clock::TimePoint since,
                                             const GuardedPhone::Taken& taken) {
    const std::shared_ptr<Screen> usb = usbScreenOf(engine, action);
    const auto fresh = [since](const Screen& screen) { return screen.frameSince(since, since + asDuration(freshFrameWait)); };
    return recognised(engine, action, usb ? usbPicture(*engine.services().link, *usb, fresh) : airplayPicture(engine, since),
                      taken);
}

std::optional<PaymentGate::Frame> guardFrame(const Engine& engine, const PhoneAction& action, const PointerMove& move,
                                             const GuardedPhone::Taken& taken) {
    const std::shared_ptr<Screen> usb = usbScreenOf(engine, action);
    const SharedFrame before = usb ? usb->newest() : nullptr;
    move.send();
    if (!usb) return recognised(engine, action, airplayPicture(engine, move.shownBy), taken);
    // Without knowing where the pointer was, no picture can be seen to show it gone from there.
    Screen::Accepts shows;
    std::shared_future<Thumbnail> earlier;
    if (move.from) {
        // Made beside the wait for the next frame, which a phone close by sends at once.
        earlier = std::async(std::launch::async, [before] { return thumbnailOf(before); }).share();
        shows = [&](const Image& after) {
            return PointerChange::moved(earlier.get(), thumbnailOf(after), {move.from->x, move.from->y}, {move.to.x, move.to.y});
        };
    }
    const auto shown = [&](const Screen& screen) {
        return screen.frameWhere(move.since, shows, move.shownBy, move.shownBy + asDuration(freshFrameWait));
    };
    return recognised(engine, action, usbPicture(*engine.services().link, *usb, shown), taken);
}

} // namespace velotrine
