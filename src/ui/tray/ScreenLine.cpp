#include "ui/tray/ScreenLine.h"

namespace velotrine {

std::string screenLine(AppState::Source source) {
    switch (source) {
    case AppState::Source::usb: return "Screen: USB cable";
    case AppState::Source::airplay: return "Screen: AirPlay";
    case AppState::Source::none: break;
    }
    return "Screen: not showing";
}

} // namespace velotrine
