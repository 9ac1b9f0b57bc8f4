// "--render-steps": the setup window for faked states and the four menu-bar icons, drawn into PNG files.
#pragma once

#include <string>
#include <vector>

#include <QImage>

#include "app/AppState.h"

namespace velotrine::Screenshots {

// `args` are the arguments after "--render-steps": the folder, then anywhere "--image FILE" (the
// phone picture of the test pages) and "--only TEXT" (only the shots whose name holds TEXT).
// Prints each setup picture's path as it is written; the icons are written without a line. The
// exit status: 2 with the usage line when there is no folder, 1 when a picture could not be
// written (each said on standard error), else 0. Main thread, before any other thread starts.
// Nothing of the owner's settings is read or written.
int render(const std::vector<std::string>& args);

// The setup window's content for `state`, at `scale` pixels per point (the files use 2).
QImage drawSetup(AppState& state, double scale);

} // namespace velotrine::Screenshots
