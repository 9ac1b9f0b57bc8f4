// Opening a System Settings link: the desktop's own settings panel for it, where the desktop has one.
#pragma once

#include <optional>
#include <string>

#include "platform/workspace/Workspace.h"

namespace velotrine {

class SettingsLinks {
public:
    // The desktop's: GNOME Settings when it is installed, through the shared workspace.
    static SettingsLinks& shared();
    SettingsLinks(Workspace& workspace, std::string controlCenter);

    // The GNOME Settings panel that shows what the link shows; nothing where there is none.
    static std::optional<std::string> panelFor(const std::string& link);

    // Starts GNOME Settings at the link's panel, detached. A link without a panel, or a desktop
    // without GNOME Settings, is only logged.
    void open(const std::string& link);

private:
    Workspace& workspace_;
    std::string controlCenter_;
};

} // namespace velotrine
