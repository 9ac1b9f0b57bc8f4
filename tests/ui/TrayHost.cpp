#include "TrayHost.h"

#include <chrono>
#include <map>
#include <thread>

#include <sdbus-c++/sdbus-c++.h>

namespace velotrine::testing {

namespace {

constexpr const char* watcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* watcherPath = "/StatusNotifierWatcher";
using Layout = sdbus::Struct<std::int32_t, std::map<std::string, sdbus::Variant>, std::vector<sdbus::Variant>>;

std::string templatePath() {
    const std::string fixtures = VELOTRINE_FIXTURES;
    return fixtures.substr(0, fixtures.rfind('/')) + "/ui/status_notifier_watcher.py";
}

// A label as the host shows it: "_" marks the next character as the mnemonic, "__" is an underscore.
std::string shownLabel(const std::string& label) {
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '_' && i + 1 < label.size()) ++i;
        shown += label[i];
    }
    return shown;
}

TrayMenuEntry entryOf(const Layout& layout) {
    TrayMenuEntry entry;
    entry.id = layout.get<0>();
    const auto& properties = layout.get<1>();
    auto property = [&](const char* name) -> const sdbus::Variant* {
        auto found = properties.find(name);
        return found == properties.end() ? nullptr : &found->second;
    };
    entry.type = property("type") ? property("type")->get<std::string>() : "standard";
    if (auto* label = property("label")) entry.label = shownLabel(label->get<std::string>());
    if (auto* enabled = property("enabled")) entry.enabled = enabled->get<bool>();
    if (auto* visible = property("visible")) entry.visible = visible->get<bool>();
    if (auto* toggle = property("toggle-type")) entry.toggleType = toggle->get<std::string>();
    if (auto* state = property("toggle-state")) entry.toggleState = state->get<std::int32_t>();
    if (auto* shortcut = property("shortcut")) entry.shortcut = shortcut->get<std::vector<std::vector<std::string>>>();
    return entry;
}

// The path of the item's menu object, as the item names it.
std::optional<std::string> menuPath(sdbus::IConnection& connection, const std::string& item) {
    auto proxy = sdbus::createProxy(connection, item, "/StatusNotifierItem");
    sdbus::Variant menu = proxy->getProperty("Menu").onInterface("org.kde.StatusNotifierItem");
    return menu.get<sdbus::ObjectPath>();
}

} // namespace

TrayHost::TrayHost(bool withWatcher) {
    if (withWatcher && !bus_.address().empty()) watcher_ = bus_.serve(templatePath(), watcherName);
}

bool TrayHost::ready() const { return !bus_.address().empty() && watcher_ != nullptr; }

std::vector<std::string> TrayHost::items() const {
    try {
        auto connection = bus_.connect();
        auto watcher = sdbus::createProxy(*connection, watcherName, watcherPath);
        sdbus::Variant items = watcher->getProperty("RegisteredStatusNotifierItems").onInterface(watcherName);
        return items.get<std::vector<std::string>>();
    } catch (const sdbus::Error&) {
        return {};
    }
}

std::optional<std::string> TrayHost::waitForItem() const {
    for (int attempt = 0; attempt < 800; ++attempt) {
        if (auto registered = items(); !registered.empty()) return registered.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::nullopt;
}

std::optional<std::vector<TrayMenuEntry>> TrayHost::menu(const std::string& item) const {
    try {
        auto connection = bus_.connect();
        auto path = menuPath(*connection, item);
        if (!path) return std::nullopt;
        auto menu = sdbus::createProxy(*connection, item, *path);
        std::uint32_t revision = 0;
        Layout root;
        menu->callMethod("GetLayout")
            .onInterface("com.canonical.dbusmenu")
            .withArguments(std::int32_t{0}, std::int32_t{-1}, std::vector<std::string>{})
            .storeResultsTo(revision, root);
        std::vector<TrayMenuEntry> entries;
        for (const auto& child : root.get<2>()) entries.push_back(entryOf(child.get<Layout>()));
        return entries;
    } catch (const sdbus::Error&) {
        return std::nullopt;
    }
}

std::optional<TrayIconEntry> TrayHost::icon(const std::string& item) const {
    try {
        auto connection = bus_.connect();
        auto proxy = sdbus::createProxy(*connection, item, "/StatusNotifierItem");
        TrayIconEntry icon;
        icon.name = proxy->getProperty("IconName").onInterface("org.kde.StatusNotifierItem").get<std::string>();
        using Pixmap = sdbus::Struct<std::int32_t, std::int32_t, std::vector<std::uint8_t>>;
        sdbus::Variant pixmaps = proxy->getProperty("IconPixmap").onInterface("org.kde.StatusNotifierItem");
        for (const auto& pixmap : pixmaps.get<std::vector<Pixmap>>()) icon.pixmaps.emplace_back(pixmap.get<0>(), pixmap.get<1>());
        return icon;
    } catch (const sdbus::Error&) {
        return std::nullopt;
    }
}

void TrayHost::click(const std::string& item, int id) const {
    auto connection = bus_.connect();
    auto path = menuPath(*connection, item);
    auto menu = sdbus::createProxy(*connection, item, *path);
    menu->callMethod("Event")
        .onInterface("com.canonical.dbusmenu")
        .withArguments(std::int32_t{id}, std::string("clicked"), sdbus::Variant(std::string()), std::uint32_t{0});
}

} // namespace velotrine::testing
