// Every place on disk the program reads or writes, in the freedesktop layout. Nothing else builds these paths.
#pragma once

#include <optional>
#include <string>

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

    const std::string& home() const { return home_; }
    const std::string& configHome() const { return configHome_; } // ~/.config
    const std::string& dataHome() const { return dataHome_; }     // ~/.local/share
    const std::string& stateHome() const { return stateHome_; }   // ~/.local/state

    std::string logFile() const;                                   // the application log
    std::string supportFolder(const std::string& name) const;     // one app's data folder
    std::string pairingsFile(const std::string& supportFolderName) const;
    std::string approvalsLog() const;
    std::string defaultsFile(const std::string& domain) const;    // one user-defaults domain
    std::string claudeDesktopConfig() const;
    std::string claudeCodeConfig() const;
    std::string codexConfig() const;
    std::string userApplications() const;                          // ~/Applications
    std::string installTarget() const;                             // ~/Applications/Velotrine.app

    // The system-wide applications folder, which also counts as installed.
    static std::string systemApplications() { return "/Applications"; }

private:
    Paths(std::string home, std::string configHome, std::string dataHome, std::string stateHome);

    std::string home_;
    std::string configHome_;
    std::string dataHome_;
    std::string stateHome_;
};

} // namespace velotrine
