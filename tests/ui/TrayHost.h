// A desktop panel on a private session bus, as the tests see it: python-dbusmock plays the
// StatusNotifierWatcher, and the registered tray item's menu is read and clicked over dbusmenu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/PrivateBus.h"

namespace velotrine::testing {

// One entry of a dbusmenu layout, with the defaults of the protocol where a property is absent.
struct TrayMenuEntry {
    int id = 0;
    std::string type;  // "standard" or "separator"
    std::string label; // as the host shows it, without the protocol's mnemonic marks
    bool enabled = true;
    bool visible = true;
    std::string toggleType; // "checkmark" for a switch, else empty
    int toggleState = -1;
    std::vector<std::vector<std::string>> shortcut; // [["Control", "q"]]
};

// The item's icon as the host reads it: the icon theme's name, and the sizes of the pictures.
struct TrayIconEntry {
    std::string name;
    std::vector<std::pair<int, int>> pixmaps; // width, height
};

class TrayHost {
public:
    // The bus and, unless `withWatcher` is false, the watcher on it.
    explicit TrayHost(bool withWatcher = true);

    const PrivateBus& bus() const { return bus_; }
    bool ready() const;

    // The bus names of the items registered so far.
    std::vector<std::string> items() const;
    // Waits for the first item to register; its bus name.
    std::optional<std::string> waitForItem() const;

    // The item's menu, top-level entries in order; nothing when it can't be read.
    std::optional<std::vector<TrayMenuEntry>> menu(const std::string& item) const;
    // The item's icon; nothing when it can't be read.
    std::optional<TrayIconEntry> icon(const std::string& item) const;
    // Tells the item that the entry was clicked.
    void click(const std::string& item, int id) const;

private:
    PrivateBus bus_;
    std::unique_ptr<ChildProcess> watcher_;
};

} // namespace velotrine::testing
