// Facts about the running application, computed afresh on every read.
#pragma once

#include <optional>
#include <string>

#include "platform/workspace/Bundle.h"

namespace velotrine::AppInfo {

// Info.plist "VelotrineVersion" when it is a text, else "CFBundleShortVersionString", else "dev".
std::string version();
// Where the owner downloads the app again: Info.plist "VelotrineDownloadPage", set for the build.
std::string downloadPage();
// The helper program the AI apps launch: (displayPathOverride or the bundle path) + "/Contents/MacOS/velotrine".
std::string cliPath();
// Whether the bundle lies in "/Applications/" or in the home folder's "Applications/".
bool isInApplications();
// Where the app runs from, worded to follow "Right now it's in ".
std::string locationName();
// The computer's name, or "this Mac" when the system gives none.
std::string macName();

// A bundle path for `cliPath` to use instead of the real one (the snapshot renderer's fixed path).
std::optional<std::string> displayPathOverride();
void setDisplayPathOverride(std::optional<std::string> path);

// The same facts for a given bundle, home folder or bundle path.
std::string versionOf(const Bundle& bundle);
std::string downloadPageOf(const Bundle& bundle);
bool isInApplications(const std::string& bundlePath, const std::string& home);
std::string locationName(const std::string& bundlePath);

} // namespace velotrine::AppInfo
