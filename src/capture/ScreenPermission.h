// Whether this program may record the screen, and the one sentence that tells the owner how to allow it.
#pragma once

#include <string>

#include "platform/windows/WindowList.h"
#include "platform/workspace/Bundle.h"

namespace velotrine {

// Whether screen recording is allowed; with `request`, asks for it (which may prompt) when not.
bool screenPermission(bool request, WindowList& list = WindowList::shared());

// The program's name as System Settings shows it: CFBundleDisplayName, else CFBundleName, else
// "velotrine-mirror". Computed once.
const std::string& SCREEN_APP_NAME();
// The help sentence of every AirPlay-side failure a missing permission causes. Computed once.
const std::string& SCREEN_PERMISSION_HELP();

// What the owner is told when the screen can't be recorded: the system's own cause where it has
// one (no X display), else the permission help sentence.
std::string screenCaptureHelp(WindowList& list = WindowList::shared());

// The same for a given bundle.
std::string screenAppNameOf(const Bundle& bundle);
std::string screenPermissionHelpFor(const std::string& appName);

} // namespace velotrine
