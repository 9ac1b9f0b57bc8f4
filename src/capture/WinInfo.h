// One window of the system's window list, as the AirPlay side sees it.
#pragma once

#include <cstdint>
#include <string>

#include "util/JsonWriter.h"

namespace velotrine {

struct WindowFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double area() const { return width * height; }
};

struct WinInfo {
    std::uint32_t id = 0;
    std::string owner;
    std::string bundle;
    std::int32_t pid = 0;
    std::string title;
    WindowFrame frame;
    std::int64_t layer = 0;
    bool onScreen = false;
    int score = 0; // set by airplayCandidates(); 0 in the raw list

    // The twelve-key form of "/status" and "airplay-list".
    Json json() const;
};

} // namespace velotrine
