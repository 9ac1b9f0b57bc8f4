// The new copy is made whole in a hidden sibling folder first; only then does the old install go
// to the Trash and the copy take its name, so a failed copy never costs the owner a working app.
#include "connect/Installer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log/Log.h"
#include "platform/paths/Paths.h"
#include "platform/workspace/Bundle.h"
#include "util/Files.h"

namespace velotrine::Installer {

namespace {

namespace fs = std::filesystem;

std::mutex quitMutex;
std::function<void(Seconds)> installedQuit;

void quitBySignal(Seconds delay) {
    std::thread([delay] {
        std::this_thread::sleep_for(delay);
        ::kill(::getpid(), SIGTERM);
    }).detach();
}

std::string failure(const std::string& reason) {
    return "Couldn't copy to Applications (" + reason + "). Drag Velotrine into Applications in Finder instead.";
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool isSameLocation(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

bool somethingAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A copy of the bundle in a new hidden folder beside `destination`, or the reason it failed.
std::optional<std::string> copyBeside(const std::string& source, const std::string& destination, std::string& copy) {
    std::error_code error;
    fs::path folder = fs::path(destination).parent_path();
    fs::create_directories(folder, error);
    std::string pattern = (folder / ("." + fs::path(destination).filename().string() + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return std::string(std::strerror(errno));
    copy = pattern;
    fs::copy(source, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error) fs::permissions(copy, fs::status(source, error).permissions(), error);
    if (!error) return std::nullopt;
    std::error_code ignored;
    fs::remove_all(copy, ignored);
    return error.message();
}

} // namespace

Setup Setup::standard() {
    std::error_code error;
    std::string program = fs::read_symlink("/proc/self/exe", error).string();
    auto quit = [](Seconds delay) {
        std::function<void(Seconds)> handler;
        {
            std::lock_guard lock(quitMutex);
            handler = installedQuit;
        }
        if (handler) handler(delay);
        else quitBySignal(delay);
    };
    return Setup{Workspace::shared(), Bundle::main().path(), Paths::current().installTarget(), program, quit};
}

void setQuitHandler(std::function<void(Seconds)> quitAfter) {
    std::lock_guard lock(quitMutex);
    installedQuit = std::move(quitAfter);
}

std::optional<std::string> moveToApplications() { return moveToApplications(Setup::standard()); }

std::optional<std::string> moveToApplications(const Setup& setup) {
    const std::string& source = setup.source;
    const std::string& destination = setup.destination;
    if (source.find("/AppTranslocation/") != std::string::npos || startsWith(source, "/Volumes/")) {
        log("installer: moving from " + source);
    }
    // Trashing the destination would remove the running app itself.
    if (isSameLocation(source, destination)) return std::nullopt;

    std::string copy;
    if (auto error = copyBeside(source, destination, copy)) return failure(*error);
    auto discardCopy = [&] {
        std::error_code ignored;
        fs::remove_all(copy, ignored);
    };
    if (somethingAt(destination)) {
        if (auto error = setup.workspace.moveToTrash(destination)) {
            discardCopy();
            return failure(*error);
        }
    }
    std::error_code error;
    fs::rename(copy, destination, error);
    if (error) {
        discardCopy();
        return failure(error.message());
    }

    if (auto openError = setup.workspace.openApplication(destination)) log("installer: open failed: " + *openError);
    setup.quitAfter(Seconds(0.5));
    return std::nullopt;
}

void relaunch(double seconds) { relaunch(seconds, Setup::standard()); }

void relaunch(double seconds, const Setup& setup) {
    // The program reaches the script as $0, never as part of the script's text.
    std::string script = "sleep " + delayText(seconds) + "; exec \"$0\"";
    setup.workspace.spawnDetached("/bin/sh", {"-c", script, setup.program});
    setup.quitAfter(Seconds(0));
}

std::string delayText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    seconds = std::min(seconds, 3600.0);
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed);
    std::string out(text, error == std::errc() ? end : text);
    if (out.find('.') == std::string::npos) out += ".0";
    return out;
}

} // namespace velotrine::Installer
