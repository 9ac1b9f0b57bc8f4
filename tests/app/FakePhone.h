// A phone behind a fake engine and AirPlay server, answering the app's HTTP calls in the calling thread:
// its screen shows the pointer where the last move put it, Spotlight opens Settings when typed to,
// and a recognizer reads whatever the screen shows.
#pragma once

#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HTTPClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/vision/TextRecognizer.h"
#include "util/JsonFields.h"
#include "util/JsonWriter.h"
#include "util/RequestTarget.h"

namespace velotrine::testing {

class FakePhone {
public:
    static constexpr const char* engineURL = "http://127.0.0.1:7390";
    static constexpr const char* airplayURL = "http://127.0.0.1:7391";

    // What the phone and its servers do; a test changes these before it acts.
    std::optional<Json> status = Json{{"app", "Velotrine"}, {"bluetooth", "powered on, advertising as Desk Mac"}};
    std::optional<Json> airplayStatus;   // nothing: the AirPlay frame server is down
    bool usbScreen = true;               // the engine's screenshot route answers
    bool airplayScreen = false;          // the AirPlay frame route answers
    bool pointerShows = true;            // AssistiveTouch is on
    bool settingsOpens = true;           // typing "Settings" in Spotlight opens it
    std::uint8_t brightness = 170;
    std::vector<std::string> homeTexts = {"9:41", "Photos", "Camera", "Settings", "Maps", "5G"};
    std::vector<std::string> settingsTexts = {"Settings", "General", "Bluetooth", "Wi-Fi"};
    // An error answer for a route ("/home", "/move", …): status and body.
    struct Refusal {
        int status;
        std::string body;
    };
    std::optional<Refusal> refusal;
    std::string refusedPath;
    int refuseAfter = 0; // requests to that route that still succeed first

    HTTPClient::Result get(const std::string& url, Seconds) { return answer("GET", url, ""); }
    HTTPClient::Result post(const std::string& url, const std::string& body, Seconds) { return answer("POST", url, body); }

    // Every request, as "GET /status" or "POST /move {"x":…}", with the AirPlay server's prefixed "airplay ".
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> requestsTo(const std::string& prefix) const {
        std::vector<std::string> matching;
        for (const auto& request : requests())
            if (request.rfind(prefix, 0) == 0) matching.push_back(request);
        return matching;
    }
    std::vector<std::string> texts() const {
        std::lock_guard lock(mutex_);
        return onSettings_ ? settingsTexts : homeTexts;
    }

private:
    HTTPClient::Result answer(const std::string& method, const std::string& url, const std::string& body) {
        std::lock_guard lock(mutex_);
        const bool airplay = url.rfind(airplayURL, 0) == 0;
        const std::string target = url.substr(std::string(airplay ? airplayURL : engineURL).size());
        const auto parsed = RequestTarget::parse(target);
        const std::string path = parsed ? parsed->path : target;
        requests_.push_back((airplay ? "airplay " : "") + method + " " + path + (body.empty() ? "" : " " + body));
        if (airplay) return airplayAnswer(path);
        if (refusal && path == refusedPath && refuseAfter-- <= 0) return respond(refusal->status, refusal->body);
        if (method == "GET" && path == "/status") return status ? respond(200, JsonWriter::wire(*status)) : down();
        if (method == "GET" && path == "/screenshot") return usbScreen ? picture() : respond(503, R"({"error":"no frame yet"})");
        if (method == "POST") return act(path, Json::parse(body, nullptr, false));
        return respond(404, R"({"error":"not found"})");
    }

    HTTPClient::Result airplayAnswer(const std::string& path) {
        if (path == "/status") return airplayStatus ? respond(200, JsonWriter::wire(*airplayStatus)) : down();
        if (path == "/frame.jpg" && airplayScreen) return picture();
        return down();
    }

    HTTPClient::Result act(const std::string& path, const Json& body) {
        const std::string key = JsonFields::string(body, "key").value_or("");
        const bool command = body.contains("modifiers") && body["modifiers"] == Json{"cmd"};
        if (path == "/move") pointer_ = {JsonFields::finiteNumber(body, "x").value_or(0), JsonFields::finiteNumber(body, "y").value_or(0)};
        if (path == "/home" || (path == "/key" && key == "h" && command)) onSettings_ = spotlight_ = false;
        if (path == "/key" && key == "space" && command) {
            spotlight_ = true;
            typed_.clear();
        }
        if (path == "/type" && spotlight_) typed_ += JsonFields::string(body, "text").value_or("");
        if (path == "/key" && key == "enter" && spotlight_) {
            onSettings_ = settingsOpens && typed_ == "Settings";
            spotlight_ = false;
        }
        return respond(200, R"({"ok":true})");
    }

    HTTPClient::Result picture() const {
        constexpr int width = 390;
        constexpr int height = 844;
        Image image = Image::blank(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool dot = pointerShows && pointer_ && std::hypot(x - pointer_->first * width, y - pointer_->second * height) < 20;
                std::fill_n(image.row(y) + x * 4, 3, dot ? 30 : brightness);
            }
        }
        return respond(200, *ImageCodec::encodePNG(image));
    }

    static HTTPClient::Result respond(int status, std::string body) { return {HTTPClient::Response{status, "", std::move(body)}, ""}; }
    static HTTPClient::Result down() { return {std::nullopt, "Connection refused"}; }

    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::optional<std::pair<double, double>> pointer_;
    bool spotlight_ = false;
    bool onSettings_ = false;
    std::string typed_;
};

// Reads what the phone's screen shows, one line under the other, whatever the picture.
class PhoneReader final : public TextRecognizer {
public:
    explicit PhoneReader(const FakePhone& phone) : phone_(phone) {}
    TextRecognitionResult perform(const Image&) override {
        TextRecognitionResult result;
        const auto texts = phone_.texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const double top = 0.95 - 0.05 * static_cast<double>(i);
            result.observations.push_back({{0.1, top, 0.5, 0.03}, {{texts[i], 0.9f}}});
        }
        return result;
    }

private:
    const FakePhone& phone_;
};

} // namespace velotrine::testing
