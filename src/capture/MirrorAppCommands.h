// The iPhone Mirroring tools: "find", "click", "drag", "type", "key", "activate", "trusted".
#pragma once

#include <string>
#include <vector>

#include "capture/MirrorControl.h"

namespace velotrine::MirrorAppCommands {

using Rest = std::vector<std::string>;

// Each takes the arguments after the command word; a missing or malformed argument ends the
// tool with its usage line before anything is posted.
void find(const Rest& rest, MirrorControl& control);
void click(const Rest& rest, MirrorControl& control);
void drag(const Rest& rest, MirrorControl& control);
void type(const Rest& rest, MirrorControl& control);
void key(const Rest& rest, MirrorControl& control);
void activate(const Rest& rest, MirrorControl& control);
void trusted(const Rest& rest, MirrorControl& control);

} // namespace velotrine::MirrorAppCommands
