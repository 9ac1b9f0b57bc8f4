// The phone registry: pairings in memory and on disk, phone selection, input drivers and scheduled passes.
#include "engine/Devices.h"

#include <filesystem>
#include <set>

#include "platform/paths/Paths.h"
#include "platform/workspace/Bundle.h"
#include "util/Files.h"
#include "util/JsonReader.h"
#include "util/Utf8.h"

namespace velotrine {
namespace {

std::string pairingsLocation() {
    const std::string folder = Bundle::main().infoString("PocketRunSupportFolder").value_or("pocketRun");
    return Paths::current().pairingsFile(folder);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

Devices& Devices::shared() {
    static auto* devices =
        new Devices(ScreenCapture::shared(), BluetoothHosts::shared(), SystemClock::shared(), pairingsLocation());
    return *devices;
}

Devices::Devices(ScreenCapture& screens, BluetoothHosts& hosts, Sleeper& sleeper, std::string file, Scheduler schedule)
    : screens_(screens), hosts_(hosts), sleeper_(sleeper), file_(std::move(file)), schedule_(std::move(schedule)) {
    if (!schedule_) schedule_ = [this](Seconds delay, std::function<void()> work) { matchQueue_.after(delay, std::move(work)); };
    Files::makeFolders(std::filesystem::path(file_).parent_path().string());
}

void Devices::start() {
    load();
    screens_.setOnScreensChanged([this] { scheduleMatch(); });
    hosts_.setOnHostsChanged([this] { scheduleMatch(); });
}

std::vector<Device> Devices::all() { return all(hosts_.connectedHosts()); }

std::vector<Device> Devices::all(const std::vector<UUID>& connectedList) {
    const std::set<UUID> connected(connectedList.begin(), connectedList.end());
    Pairs pairings;
    {
        std::lock_guard guard(lock_);
        pairings = pairings_;
    }
    std::vector<Device> devices;
    for (auto& screen : screens_.all()) {
        Device device{screen, std::nullopt};
        if (auto saved = pairings.find(screen->id()); saved != pairings.end() && connected.count(saved->second))
            device.host = saved->second;
        devices.push_back(std::move(device));
    }
    return devices;
}

std::vector<UUID> Devices::unmatchedHosts() {
    const std::vector<UUID> connected = hosts_.connectedHosts();
    return unmatchedHosts(all(connected), connected);
}

std::vector<UUID> Devices::unmatchedHosts(const std::vector<Device>& devices, const std::vector<UUID>& connected) {
    std::set<UUID> carried;
    for (const Device& device : devices)
        if (device.host) carried.insert(*device.host);
    std::vector<UUID> unmatched;
    for (const UUID& host : connected)
        if (!carried.count(host)) unmatched.push_back(host);
    return unmatched;
}

Device Devices::find(const std::optional<std::string>& selector) {
    const std::vector<Device> devices = all();
    if (!selector || selector->empty()) {
        if (devices.empty()) throw DeviceError{"no iPhone screen: plug the iPhone in over USB and unlock it"};
        if (devices.size() == 1) return devices.front();
        throw DeviceError{std::to_string(devices.size()) + " phones are connected, pass device. " + describe(devices)};
    }
    const std::string wanted = Utf8::lowercased(*selector);
    const std::function<bool(const Device&)> rules[] = {
        [&](const Device& d) { return Utf8::lowercased(d.id()) == wanted; },
        [&](const Device& d) { return Utf8::lowercased(d.screen->name()) == wanted; },
        [&](const Device& d) { return Utf8::lowercased(d.id()).rfind(wanted, 0) == 0; },
    };
    for (const auto& rule : rules)
        for (const Device& device : devices)
            if (rule(device)) return device;
    throw DeviceError{"no phone matches " + quoted(*selector) + ". " + describe(devices)};
}

std::string Devices::describe(const std::vector<Device>& devices) {
    if (devices.empty()) return "No phones are plugged in.";
    std::string text = "Phones: ";
    for (std::size_t index = 0; index < devices.size(); ++index) {
        if (index > 0) text += ", ";
        text += devices[index].screen->name() + " (" + devices[index].id() + ")";
    }
    return text;
}

UUID Devices::host(const Device& device) {
    if (device.host) return *device.host;
    runMatchOnQueue(false, false);
    const Device again = find(device.id());
    if (again.host) return *again.host;
    const std::string& name = again.screen->name();
    if (!unmatchedHosts().empty())
        throw DeviceError{"could not tell which Bluetooth connection is " + name +
                          ": unlock it, check AssistiveTouch is on, then POST /match"};
    throw DeviceError{name + " has no Bluetooth connection: pair " + quoted(hosts_.localName()) +
                      " in its Bluetooth settings"};
}

std::shared_ptr<PhoneInput> Devices::input(const UUID& host) {
    std::lock_guard guard(lock_);
    auto& driver = inputs_[host];
    if (!driver) driver = hosts_.makeInput(host);
    return driver;
}

Devices::Pairs Devices::match(bool force, bool probe) { return runMatchOnQueue(force, probe); }

Devices::Pairs Devices::runMatchOnQueue(bool force, bool alwaysProbe) {
    return matchQueue_.sync([&] { return runMatch(force, alwaysProbe); });
}

void Devices::pair(const Device& device, const UUID& host) {
    std::lock_guard guard(lock_);
    store({{device.id(), host}});
}

void Devices::store(const Pairs& pairs) {
    for (const auto& [screen, host] : pairs) {
        std::erase_if(pairings_, [&](const auto& entry) { return entry.second == host; });
        pairings_[screen] = host;
    }
    Json object = Json::object();
    for (const auto& [screen, host] : pairings_) object[screen] = host.text();
    // Written whole through a temporary file, so an interrupted write leaves the old pairings.
    if (auto text = JsonWriter::write(object, JsonWriter::Style::pretty)) Files::writeAtomically(file_, *text);
}

void Devices::load() {
    auto text = Files::read(file_);
    if (!text) return;
    auto object = JsonReader::object(*text);
    if (!object) return;
    Pairs loaded;
    for (const auto& [screen, value] : object->items()) {
        if (!value.is_string()) return; // a file that is not all texts is not ours to half-read
        if (auto host = UUID::parse(value.get<std::string>())) loaded[screen] = *host;
    }
    std::lock_guard guard(lock_);
    pairings_ = std::move(loaded);
}

void Devices::scheduleMatch() {
    {
        std::lock_guard guard(lock_);
        if (matchPending_) return;
        matchPending_ = true;
    }
    schedule_(Seconds(matchDelay), [this] {
        {
            std::lock_guard guard(lock_);
            matchPending_ = false;
        }
        runMatch(false, false);
    });
}

} // namespace velotrine
