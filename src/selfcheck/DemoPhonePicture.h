// The phone picture of the faked test runs, and the first test line's detail that says what it reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace velotrine {

struct DemoPhonePicture {
    SharedImage image;       // nothing when neither the file nor the drawing gave one
    std::string screenLabel; // "USB cable. It can read: " and what the picture shows

    // The picture in the file at `path` when it reads as one, else the drawn Settings screen at
    // three pixels per point, with the label of its recognised text.
    static DemoPhonePicture choose(const std::optional<std::string>& path);
    // The label for these readable texts: at most the first four, joined by ", ".
    static std::string labelFor(const std::vector<std::string>& readable);
};

} // namespace velotrine
