// The app's own client of the engine and the AirPlay frame server: one phone frame with its text,
// and one action whose failure comes back as a sentence for the owner.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/PhoneScreen.h"
#include "platform/image/Image.h"
#include "util/Clock.h"
#include "util/JsonWriter.h"

namespace velotrine {

struct AppServices;

// Always over HTTP, also when the engine runs in this process: its actions pass the pause switch
// and the payment gate as the AI's do. Every call blocks, so it runs off the main thread.
class TryIt {
public:
    struct Frame {
        SharedImage cg;
        std::string source;           // "AirPlay" or "USB cable"
        std::vector<std::string> ocr; // the readable lines of `raw`
        std::vector<std::string> raw; // every recognised text, in reading order; empty without text recognition
        std::optional<double> luma;   // mean brightness from 0 to 1
        // Judged on every recognised text, not only the readable ones.
        PhoneScreen screen() const { return PhoneScreen::classify(raw, luma); }
    };

    class TryError : public std::runtime_error {
    public:
        explicit TryError(const std::string& message) : std::runtime_error(message) {}
        std::string message() const { return what(); }
    };

    // Whether a frame's text is read: for someone waiting on it, in the background (the periodic
    // look at the screen, which keeps no more of the recognizer warm than one reader), or not.
    enum class Reading { prompt, background, none };

    explicit TryIt(const AppServices& services) : services_(services) {}

    // A frame from the preferred source, else from the other. Throws TryError with the preferred
    // source's advice when neither gives one.
    Frame frame(bool preferAirPlay, int maxEdge = 900, Reading reading = Reading::prompt) const;
    // POSTs one action; nothing on success, else the owner's sentence.
    std::optional<std::string> act(const std::string& path, const Json& body = Json::object()) const;

    // The texts with at least two letters (of any script).
    static std::vector<std::string> readable(const std::vector<std::string>& texts);

private:
    SharedImage image(const std::string& url, Seconds timeout) const;
    std::string airplayFrame(int maxEdge) const;
    std::string usbFrame(int maxEdge) const;

    const AppServices& services_;
};

// `base` with one path component appended ("http://h:1" and "status" give "http://h:1/status").
std::string appendingPath(const std::string& base, const std::string& component);

} // namespace velotrine
