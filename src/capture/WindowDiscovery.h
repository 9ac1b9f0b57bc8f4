// Finding the AirPlay receiver's window: every window scored by how likely it shows the mirrored phone.
#pragma once

#include <optional>
#include <vector>

#include "capture/WinInfo.h"
#include "platform/windows/WindowList.h"
#include "util/Clock.h"

namespace velotrine {

// The version of the AirPlay frame server's interface.
inline constexpr const char* AIRPLAY_VERSION = "1";

// Every window of the window server, in its order, each with score 0.
std::vector<WinInfo> allWindows(WindowList& list = WindowList::shared());
// How likely the window is the AirPlay mirroring window; 0 when not at all. The hints
// VELOTRINE_AIRPLAY_OWNER and VELOTRINE_AIRPLAY_TITLE are read afresh on every call.
int airplayScore(const WinInfo& window);
// The windows scoring above 0, best first.
std::vector<WinInfo> airplayCandidates(WindowList& list = WindowList::shared());
// The listed window with this number (score 0), or nothing when it is no longer listed.
std::optional<WinInfo> windowInfo(std::uint32_t number, WindowList& list = WindowList::shared());

// Milliseconds since 1970-01-01 00:00 UTC, fraction kept: every time of the AirPlay side.
double nowMs(const Clock& clock = SystemClock::shared());

} // namespace velotrine
