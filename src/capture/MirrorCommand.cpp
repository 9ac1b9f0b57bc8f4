// The table of tool commands and the checks of their required arguments.
#include "capture/MirrorCommand.h"

#include <functional>
#include <string_view>
#include <utility>

#include "capture/AirPlayCommands.h"
#include "capture/DetectRectCommand.h"
#include "capture/MirrorAppCommands.h"
#include "capture/OCRCommand.h"
#include "capture/usb/USBTools.h"
#include "engine/Fail.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

using Rest = std::vector<std::string>;
using Command = std::function<void(const Rest&)>;

void runOCR(const Rest& rest) {
    if (rest.empty()) fail("usage: ocr <image>");
    ocr(rest[0]);
}

// A missing or non-numeric timeout means the default; a negative one is a mistake worth saying.
void runUSBList(const Rest& rest) {
    double timeout = 3;
    if (!rest.empty()) {
        if (auto seconds = Numbers::parseFiniteDouble(rest[0])) {
            if (*seconds < 0) fail("usage: usb-list [seconds]");
            timeout = *seconds;
        }
    }
    usbList(timeout);
}

// The iPhone Mirroring tools drive the real window server and input devices.
Command withControl(void (*command)(const Rest&, MirrorControl&)) {
    return [command](const Rest& rest) {
        MirrorControl control;
        command(rest, control);
    };
}

const std::vector<std::pair<std::string_view, Command>>& commands() {
    static const auto* const table = new std::vector<std::pair<std::string_view, Command>>{
        {"find", withControl(MirrorAppCommands::find)},
        {"ocr", runOCR},
        {"usb-list", runUSBList},
        {"usb-capture", [](const Rest& rest) { usbCapture(rest); }},
        {"usb-serve", [](const Rest& rest) { usbServe(rest); }},
        {"serve", [](const Rest& rest) { usbServe(rest); }},
        {"detect-rect", detectRectCmd},
        {"click", withControl(MirrorAppCommands::click)},
        {"drag", withControl(MirrorAppCommands::drag)},
        {"type", withControl(MirrorAppCommands::type)},
        {"key", withControl(MirrorAppCommands::key)},
        {"activate", withControl(MirrorAppCommands::activate)},
        {"trusted", withControl(MirrorAppCommands::trusted)},
        {"airplay-list", airplayList},
        {"airplay-capture", airplayCapture},
        {"airplay-serve", airplayServe},
        {"capture-latency", captureLatency},
    };
    return *table;
}

} // namespace

bool mirrorCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return false;
    for (const auto& [word, command] : commands()) {
        if (args[1] != word) continue;
        command(Rest(args.begin() + 2, args.end()));
        return true;
    }
    return false;
}

} // namespace velotrine
