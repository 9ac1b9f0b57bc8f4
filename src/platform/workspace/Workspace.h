// The desktop's applications: which are known and where, which run, and asking them to quit or open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velotrine {

class Workspace {
public:
    // One running application, pinned to one process: a pid alone could be reused by another
    // program after it ends, so its start time travels with it and is checked before any signal.
    struct RunningApplication {
        pid_t pid = 0;
        unsigned long long startTime = 0; // in clock ticks since boot, as /proc/<pid>/stat gives it
        std::string bundleIdentifier;
        std::string name;
        std::optional<std::string> location; // the application's bundle folder or desktop entry
        bool operator==(const RunningApplication&) const = default;
    };

    virtual ~Workspace() = default;

    // The process-wide workspace: the desktop's own unless a test installed another.
    static Workspace& shared();
    static void install(Workspace* workspace); // nullptr restores the desktop's own

    // The location the system knows for an application with this identifier, or nothing.
    virtual std::optional<std::string> applicationLocation(const std::string& bundleIdentifier) = 0;
    // The running applications of this user, in process order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // The polite request to quit (the application may ask its own questions first); never forced.
    // False when it was refused: the application is gone, or it ignores the request.
    virtual bool terminate(const RunningApplication& application) = 0;
    // Ends the application at once, without asking it.
    virtual void forceTerminate(const RunningApplication& application) = 0;
    virtual bool isTerminated(const RunningApplication& application) = 0;
    // Starts the application at `location` (a bundle folder or desktop entry), a new instance
    // even while another runs. Returns the error text, or nothing once it was started.
    virtual std::optional<std::string> openApplication(const std::string& location) = 0;
    // Moves the file or folder to the user's Trash. Returns the error text, or nothing.
    virtual std::optional<std::string> moveToTrash(const std::string& path) = 0;
    // Starts a program that outlives this process. Returns the error text, or nothing.
    virtual std::optional<std::string> spawnDetached(const std::string& program,
                                                     const std::vector<std::string>& arguments) = 0;

    // The running applications with this identifier.
    std::vector<RunningApplication> runningApplications(const std::string& bundleIdentifier);
};

} // namespace velotrine
