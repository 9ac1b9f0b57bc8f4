// Frames and actions over HTTP. A frame failure keeps no detail: the owner hears the advice of the
// source they chose, whichever failed last.
#include "app/TryIt.h"

#include <memory>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "app/AppServices.h"
#include "app/EngineHost.h"
#include "app/Explain.h"
#include "capture/TextRecognition.h"
#include "platform/image/ImageCodec.h"
#include "util/JsonFields.h"
#include "util/JsonReader.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

constexpr Seconds airplayTimeout{20};
constexpr Seconds usbTimeout{15};
constexpr Seconds actionTimeout{20};

int letters(const std::string& text) {
    int count = 0;
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c >= 0 && u_isalpha(c)) ++count;
    }
    return count;
}

} // namespace

std::string appendingPath(const std::string& base, const std::string& component) {
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/" + component;
}

std::vector<std::string> TryIt::readable(const std::vector<std::string>& texts) {
    std::vector<std::string> kept;
    for (const auto& text : texts)
        if (letters(text) >= 2) kept.push_back(text);
    return kept;
}

std::string TryIt::airplayFrame(int maxEdge) const {
    return appendingPath(services_.engine->airplayURL(), "frame.jpg") + "?maxEdge=" + std::to_string(maxEdge);
}

std::string TryIt::usbFrame(int maxEdge) const {
    return appendingPath(services_.engine->baseURL(), "screenshot") + "?maxEdge=" + std::to_string(maxEdge);
}

SharedImage TryIt::image(const std::string& url, Seconds timeout) const {
    const auto result = services_.get(url, timeout);
    if (!result.response) throw TryError(result.error);
    if (result.response->status == 200) {
        if (auto decoded = ImageCodec::decode(result.response->body)) return std::make_shared<const Image>(std::move(*decoded));
    }
    throw TryError(Utf8::repaired(result.response->body));
}

TryIt::Frame TryIt::frame(bool preferAirPlay, int maxEdge, Reading reading) const {
    struct Source {
        const char* name;
        std::string url;
        Seconds timeout;
    };
    const Source airplay{"AirPlay", airplayFrame(maxEdge), airplayTimeout};
    const Source usb{"USB cable", usbFrame(maxEdge), usbTimeout};
    for (const Source& source : preferAirPlay ? std::vector{airplay, usb} : std::vector{usb, airplay}) {
        SharedImage picture;
        try {
            picture = image(source.url, source.timeout);
        } catch (const TryError&) {
            continue;
        }
        Frame frame{picture, source.name, {}, {}, PhoneScreen::meanLuma(*picture)};
        if (reading != Reading::none) {
            const std::vector<OCRLine> lines = reading == Reading::prompt ? recognize(*picture, *services_.recognizer)
                                                                           : recognizeInBackground(*picture, *services_.recognizer);
            for (const OCRLine& line : lines)
                if (auto text = JsonFields::string(line, "text")) frame.raw.push_back(*text);
        }
        frame.ocr = readable(frame.raw);
        return frame;
    }
    throw TryError(preferAirPlay
                       ? "No picture from the iPhone. On the iPhone, open Control Center \u203A Screen Mirroring and choose this Mac."
                       : "No picture from the iPhone. Check that it's plugged in, awake and unlocked, and that you tapped Trust.");
}

std::optional<std::string> TryIt::act(const std::string& path, const Json& body) const {
    const std::string url = appendingPath(services_.engine->baseURL(), path.empty() ? path : path.substr(1));
    const auto result = services_.post(url, JsonWriter::write(body).value_or(""), actionTimeout);
    if (!result.response) return Explain::actionError("could not connect", 0);
    if (result.response->status == 200) return std::nullopt;
    std::string message = Utf8::repaired(result.response->body);
    if (auto answer = JsonReader::object(result.response->body)) message = JsonFields::string(*answer, "error").value_or(message);
    return Explain::actionError(message, result.response->status);
}

} // namespace velotrine
