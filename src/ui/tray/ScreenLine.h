// The line that says which screen source delivers the phone's picture, as the menu and the setup rail show it.
#pragma once

#include <string>

#include "app/AppState.h"

namespace velotrine {

// "Screen: USB cable", "Screen: AirPlay" or "Screen: not showing".
std::string screenLine(AppState::Source source);

} // namespace velotrine
