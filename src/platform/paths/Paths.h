// Every place on disk the program reads or writes, in the freedesktop layout. Nothing else builds these paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velotrine {

class Paths {
public:
    // The current user's locations: $HOME and the XDG variables as they are now.
    static Paths current();
    // Locations under another home folder (a test's or the self test's scratch folder): the XDG
    // variables are ignored and their default folders are used under `home`.
    static Paths underHome(std::string home);
    // `underHome(*home)` when a home override is given, else `current()`.
    static Paths forHome(const std::optional<std::string>& home);
    // The same places, but the program's own files (its settings, saved pairings, approvals log,
    // log and login item) lie in one folder of their own, `simulationFolder()`: so a run against
    // the simulated phone never reads or writes the owner's. `current()` gives these under
    // VELOTRINE_PLATFORM=sim.
    Paths simulated() const;
    std::string simulationFolder() const;                          // ~/.local/share/velotrine-sim

    const std::string& home() const { return home_; }
    const std::string& configHome() const { return configHome_; } // ~/.config
    const std::string& dataHome() const { return dataHome_; }     // ~/.local/share
    const std::string& stateHome() const { return stateHome_; }   // ~/.local/state

    // The program's own files.
    std::string logFile() const;                                   // the application log
    std::string supportFolder(const std::string& name) const;     // one app's data folder
    std::string pairingsFile(const std::string& supportFolderName) const;
    std::string approvalsLog() const;
    std::string defaultsFile(const std::string& domain) const;    // one user-defaults domain
    std::string autostartEntry() const;                            // ~/.config/autostart/velotrine.desktop
    // Other programs' files and folders.
    std::string claudeDesktopConfig() const;
    std::string claudeCodeConfig() const;
    std::string codexFolder() const;                               // ~/.codex
    std::string codexConfig() const;
    // Where the `claude` and `codex` command-line tools may lie, in the order they are tried.
    std::vector<std::string> claudeToolCandidates() const;
    std::vector<std::string> codexToolCandidates() const;
    // Folders of XDG desktop entries, most personal first: ~/.local/share/applications, then
    // each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) + "/applications".
    std::vector<std::string> applicationEntryFolders() const;
    std::string trashFolder() const;                               // ~/.local/share/Trash
    std::string userApplications() const;                          // ~/Applications
    std::string installTarget() const;                             // ~/Applications/Velotrine.app

    // This user's folder for sockets and locks: $XDG_RUNTIME_DIR, else /tmp/velotrine-<uid>, which
    // its user makes (mode 0700) and checks to be their own.
    static std::string runtimeFolder();
    // The lock and the socket by which the running copy of the app installed at the place that
    // `key` names is found.
    static std::string instanceLock(const std::string& key);
    static std::string instanceSocket(const std::string& key);

    // The system-wide applications folder, which also counts as installed.
    static std::string systemApplications() { return "/Applications"; }
    static std::string claudeDesktopBundle() { return systemApplications() + "/Claude.app"; }
    static std::string codexBundle() { return systemApplications() + "/Codex.app"; }

private:
    Paths(std::string home, std::string configHome, std::string dataHome, std::string stateHome,
          std::vector<std::string> dataDirs);

    // The folder in place of `real` for the program's own files.
    std::string ownFolder(std::string real) const;

    std::string home_;
    std::string configHome_;
    std::string dataHome_;
    std::string stateHome_;
    std::vector<std::string> dataDirs_;
    bool simulated_ = false;
};

} // namespace velotrine
