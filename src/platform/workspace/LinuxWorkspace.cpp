// Running applications come from /proc of this user only; a signal goes only to the very process
// that was listed (its start time is checked again first), never to a name pattern.
#include "platform/workspace/LinuxWorkspace.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

#include "platform/paths/Paths.h"
#include "platform/system/ChildProcess.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/ProcessTable.h"
#include "platform/workspace/Trash.h"

namespace velotrine {

namespace {

namespace fs = std::filesystem;

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string realPath(const std::string& path) {
    std::error_code error;
    auto resolved = fs::canonical(path, error);
    return error ? std::string() : resolved.string();
}

struct KnownEntry {
    std::string identifier;
    DesktopEntry entry;
    std::string program; // resolved, links followed
};

// Every application entry, the first of each identifier winning (the user's own over the system's).
std::vector<KnownEntry> knownEntries() {
    std::vector<KnownEntry> known;
    std::map<std::string, bool> seen;
    for (const auto& folder : Paths::current().applicationEntryFolders()) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string path = it->path().string();
            if (!endsWith(path, ".desktop")) continue;
            std::string identifier = it->path().stem().string();
            if (seen[identifier]) continue;
            seen[identifier] = true;
            auto entry = DesktopEntry::read(path);
            if (!entry) continue;
            auto program = entry->program();
            if (program) known.push_back({identifier, *entry, realPath(*program)});
        }
    }
    return known;
}

// The .app bundle that holds a program at <bundle>/Contents/MacOS/<name>.
std::optional<Bundle> bundleHolding(const std::string& program) {
    fs::path macOS = fs::path(program).parent_path();
    fs::path contents = macOS.parent_path();
    fs::path bundle = contents.parent_path();
    if (macOS.filename() != "MacOS" || contents.filename() != "Contents" || bundle.extension() != ".app") {
        return std::nullopt;
    }
    return Bundle(bundle.string());
}

std::optional<Workspace::RunningApplication> identify(const ProcessTable::Process& process,
                                                      const std::vector<KnownEntry>& known) {
    Workspace::RunningApplication application;
    application.pid = process.pid;
    application.startTime = process.startTime;
    std::string program = realPath(process.executable);
    if (program.empty()) return std::nullopt;
    if (auto bundle = bundleHolding(program)) {
        auto identifier = bundle->infoString("CFBundleIdentifier");
        if (!identifier) return std::nullopt;
        application.bundleIdentifier = *identifier;
        application.name = bundle->infoString("CFBundleName").value_or(fs::path(bundle->path()).stem().string());
        application.location = bundle->path();
        return application;
    }
    auto started = DesktopEntry::findProgram(process.firstArgument);
    std::string firstArgument = started ? realPath(*started) : std::string();
    for (const auto& entry : known) {
        if (entry.program != program && entry.program != firstArgument) continue;
        application.bundleIdentifier = entry.identifier;
        application.name = entry.entry.name.empty() ? entry.identifier : entry.entry.name;
        application.location = entry.entry.path;
        return application;
    }
    return std::nullopt;
}

bool isSameProcess(const Workspace::RunningApplication& application) {
    auto process = ProcessTable::read(application.pid);
    return process && process->startTime == application.startTime && process->state != 'Z';
}

std::optional<std::string> bundleIn(const std::string& folder, const std::string& bundleIdentifier) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".app") continue;
        if (Bundle(it->path().string()).infoString("CFBundleIdentifier") == bundleIdentifier) return it->path().string();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LinuxWorkspace::applicationLocation(const std::string& bundleIdentifier) {
    if (bundleIdentifier.empty() || bundleIdentifier.find('/') != std::string::npos) return std::nullopt;
    Paths paths = Paths::current();
    for (const auto& folder : paths.applicationEntryFolders()) {
        std::string path = folder + "/" + bundleIdentifier + ".desktop";
        if (DesktopEntry::read(path)) return path;
    }
    for (const auto& folder : {paths.userApplications(), Paths::systemApplications()}) {
        if (auto bundle = bundleIn(folder, bundleIdentifier)) return bundle;
    }
    return std::nullopt;
}

std::vector<Workspace::RunningApplication> LinuxWorkspace::runningApplications() {
    auto known = knownEntries();
    std::map<pid_t, std::string> identifierOf;
    std::vector<std::pair<RunningApplication, pid_t>> found; // each with its parent process
    for (const auto& process : ProcessTable::ofCurrentUser()) {
        if (process.state == 'Z') continue;
        auto application = identify(process, known);
        if (!application) continue;
        identifierOf[process.pid] = application->bundleIdentifier;
        found.emplace_back(std::move(*application), process.parent);
    }
    std::vector<RunningApplication> applications;
    for (auto& [application, parent] : found) {
        auto parentApplication = identifierOf.find(parent);
        if (parentApplication != identifierOf.end() && parentApplication->second == application.bundleIdentifier) continue;
        applications.push_back(std::move(application));
    }
    return applications;
}

bool LinuxWorkspace::terminate(const RunningApplication& application) {
    if (application.pid <= 0 || !isSameProcess(application)) return false;
    if (ProcessTable::ignores(application.pid, SIGTERM)) return false;
    return ::kill(application.pid, SIGTERM) == 0;
}

void LinuxWorkspace::forceTerminate(const RunningApplication& application) {
    if (application.pid > 0 && isSameProcess(application)) ::kill(application.pid, SIGKILL);
}

bool LinuxWorkspace::isTerminated(const RunningApplication& application) { return !isSameProcess(application); }

std::optional<std::string> LinuxWorkspace::openApplication(const std::string& location) {
    if (endsWith(location, ".desktop")) {
        auto entry = DesktopEntry::read(location);
        auto arguments = entry ? entry->commandLine() : std::vector<std::string>();
        auto program = arguments.empty() ? std::nullopt : DesktopEntry::findProgram(arguments.front());
        if (!program) return "The application at " + location + " can't be started.";
        arguments.erase(arguments.begin());
        return spawnDetached(*program, arguments);
    }
    auto program = Bundle(location).executablePath();
    if (!program) return "The application at " + location + " can't be started.";
    return spawnDetached(*program, {});
}

std::optional<std::string> LinuxWorkspace::moveToTrash(const std::string& path) {
    return Trash::moveToTrash(path, Paths::current().trashFolder(), std::chrono::system_clock::now());
}

std::optional<std::string> LinuxWorkspace::spawnDetached(const std::string& program,
                                                         const std::vector<std::string>& arguments) {
    auto started = ChildProcess::spawn(program, arguments, {.newSession = true});
    if (!started.ok()) return started.error;
    // The child runs on by itself; only its exit status is collected, so it leaves no zombie.
    std::thread([pid = started.pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return std::nullopt;
}

} // namespace velotrine
