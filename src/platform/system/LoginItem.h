// Whether the app opens when the owner logs in, and the switch that registers it.
#pragma once

#include <optional>
#include <string>

namespace velotrine {

class LoginItem {
public:
    virtual ~LoginItem() = default;

    // The program's own: the desktop's autostart entry for the running bundle. Created on first
    // use, never destroyed.
    static LoginItem& shared();

    // Whether the system will open the app at the next login.
    virtual bool enabled() = 0;
    // Registers (true) or unregisters (false) the app; the error text when that failed.
    virtual std::optional<std::string> setEnabled(bool on) = 0;
};

// An XDG autostart entry: a desktop entry in ~/.config/autostart that the session starts at login.
class AutostartLoginItem final : public LoginItem {
public:
    // `entry` is the entry file's path, `program` what it starts.
    AutostartLoginItem(std::string entry, std::string program);

    bool enabled() override;
    std::optional<std::string> setEnabled(bool on) override;

private:
    std::string entry_;
    std::string program_;
};

} // namespace velotrine
