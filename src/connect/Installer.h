// Puts the app at its stable place in the Applications folder, and starts a fresh instance of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/workspace/Workspace.h"
#include "util/Clock.h"

namespace velotrine::Installer {

// What the two operations act on; `standard()` is the running app.
struct Setup {
    Workspace& workspace;
    std::string source;      // the running bundle
    std::string destination; // ~/Applications/Velotrine.app
    std::string program;     // the running program, which a relaunch starts again
    std::function<void(Seconds)> quitAfter;

    static Setup standard();
};

// The application's normal quit, run `delay` from now; the graphical app installs its own. Until
// then the process is sent SIGTERM, as a session manager would.
void setQuitHandler(std::function<void(Seconds)> quitAfter);

// Copies the running bundle to the destination, replacing (through the Trash) what was there,
// opens the copy and quits half a second later. Returns nothing on success, else the sentence for
// the owner; the app then keeps running. Nothing happens when the running copy is the destination.
std::optional<std::string> moveToApplications();
std::optional<std::string> moveToApplications(const Setup& setup);

// Starts this program again `seconds` from now through a detached shell, and quits.
void relaunch(double seconds);
void relaunch(double seconds, const Setup& setup);

// A number of seconds as its shortest decimal text, always with a fraction: 0.2, 1.5, 2.0.
std::string delayText(double seconds);

} // namespace velotrine::Installer
