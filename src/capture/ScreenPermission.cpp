// The screen-recording check and its help sentence.
#include "capture/ScreenPermission.h"

namespace velotrine {

bool screenPermission(bool request, WindowList& list) {
    bool allowed = list.screenCaptureAllowed();
    if (allowed || !request) return allowed;
    return list.requestScreenCapture();
}

std::string screenAppNameOf(const Bundle& bundle) {
    if (auto name = bundle.infoString("CFBundleDisplayName")) return *name;
    if (auto name = bundle.infoString("CFBundleName")) return *name;
    return "velotrine-mirror";
}

std::string screenPermissionHelpFor(const std::string& appName) {
    return "Screen Recording isn't allowed for " + appName +
           ": System Settings \u203a Privacy & Security \u203a Screen & System Audio Recording \u203a turn on " + appName +
           ", then quit and reopen it (or run the command again)";
}

const std::string& SCREEN_APP_NAME() {
    static const auto* name = new std::string(screenAppNameOf(Bundle::main()));
    return *name;
}

const std::string& SCREEN_PERMISSION_HELP() {
    static const auto* help = new std::string(screenPermissionHelpFor(SCREEN_APP_NAME()));
    return *help;
}

std::string screenCaptureHelp(WindowList& list) {
    return list.whyNoScreenCapture().value_or(SCREEN_PERMISSION_HELP());
}

} // namespace velotrine
