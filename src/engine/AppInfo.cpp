// Application facts from the main bundle, the home folder and the system's host name.
#include "engine/AppInfo.h"

#include <mutex>

#include "platform/paths/Paths.h"
#include "platform/system/HostName.h"

namespace velotrine::AppInfo {

namespace {
std::mutex overrideMutex;
std::optional<std::string> overridePath;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

template <typename InfoString>
std::string versionFrom(InfoString infoString) {
    if (auto version = infoString("VelotrineVersion")) return *version;
    if (auto version = infoString("CFBundleShortVersionString")) return *version;
    return "dev";
}
} // namespace

std::string versionOf(const Bundle& bundle) {
    return versionFrom([&bundle](const std::string& key) { return bundle.infoString(key); });
}

std::string version() { return versionFrom(Bundle::mainInfoString); }

std::string downloadPageOf(const Bundle& bundle) {
    return bundle.infoString("VelotrineDownloadPage").value_or("https://quintfold.com/velotrine/mac");
}

std::string downloadPage() { return downloadPageOf(Bundle::main()); }

std::string cliPath() {
    return displayPathOverride().value_or(Bundle::main().path()) + "/Contents/MacOS/velotrine";
}

bool isInApplications(const std::string& bundlePath, const std::string& home) {
    return startsWith(bundlePath, Paths::systemApplications() + "/") || startsWith(bundlePath, home + "/Applications/");
}

bool isInApplications() { return isInApplications(Bundle::main().path(), Paths::current().home()); }

std::string locationName(const std::string& bundlePath) {
    if (startsWith(bundlePath, "/Volumes/")) return "the disk image";
    if (contains(bundlePath, "/AppTranslocation/")) return "a temporary copy macOS made";
    if (contains(bundlePath, "/Downloads/")) return "your Downloads folder";
    auto slash = bundlePath.find_last_of('/');
    if (slash == std::string::npos) return bundlePath;
    return slash == 0 ? std::string("/") : bundlePath.substr(0, slash);
}

std::string locationName() { return locationName(Bundle::main().path()); }

std::string macName() { return HostName::localized().value_or("this Mac"); }

std::optional<std::string> displayPathOverride() {
    std::lock_guard lock(overrideMutex);
    return overridePath;
}

void setDisplayPathOverride(std::optional<std::string> path) {
    std::lock_guard lock(overrideMutex);
    overridePath = std::move(path);
}

} // namespace velotrine::AppInfo
