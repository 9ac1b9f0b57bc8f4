// Typed reads of the two status answers.
#include "app/EngineStatus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/JsonFields.h"

namespace velotrine {

namespace {

std::vector<std::string> strings(const Json& answer, const char* key) {
    const Json* list = JsonFields::member(answer, key);
    if (!list || !list->is_array()) return {};
    std::vector<std::string> texts;
    for (const Json& item : *list) {
        if (!item.is_string()) return {};
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::optional<int> wholeNumber(const Json& object, const char* key) {
    const Json* value = JsonFields::member(object, key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

AppState::Phone phoneOf(const Json& device) {
    AppState::Phone phone;
    phone.id = JsonFields::string(device, "id").value_or("");
    phone.name = JsonFields::string(device, "name").value_or("iPhone");
    const Json* bluetooth = JsonFields::member(device, "bluetooth");
    phone.bluetooth = bluetooth && bluetooth->is_boolean() && bluetooth->get<bool>();
    phone.width = wholeNumber(device, "width");
    phone.height = wholeNumber(device, "height");
    phone.frameAge = JsonFields::finiteNumber(device, "frameAge");
    return phone;
}

std::vector<AppState::Phone> phonesOf(const Json& answer) {
    const Json* devices = JsonFields::member(answer, "devices");
    if (!devices || !devices->is_array()) return {};
    std::vector<AppState::Phone> phones;
    for (const Json& device : *devices) {
        if (!device.is_object()) return {};
        phones.push_back(phoneOf(device));
    }
    return phones;
}

} // namespace

EngineStatus EngineStatus::parse(const Json& answer) {
    EngineStatus status;
    status.owner = JsonFields::string(answer, "app").value_or("Pocket Run");
    status.version = JsonFields::string(answer, "version");
    status.bluetooth = JsonFields::string(answer, "bluetooth").value_or("unknown");
    status.phones = phonesOf(answer);
    status.hosts = strings(answer, "hosts");
    status.unmatchedHosts = strings(answer, "unmatchedHosts");
    if (const Json* paused = JsonFields::member(answer, "paused"); paused && paused->is_boolean()) status.paused = paused->get<bool>();
    return status;
}

AirPlayStatus AirPlayStatus::parse(const Json& answer) {
    AirPlayStatus status;
    if (const Json* candidates = JsonFields::member(answer, "candidates"); candidates && candidates->is_array())
        status.candidates = static_cast<int>(std::min<std::size_t>(candidates->size(), std::numeric_limits<int>::max()));
    if (const Json* window = JsonFields::member(answer, "window"); window && window->is_object())
        status.window = JsonFields::string(*window, "owner").value_or("window");
    status.permission = JsonFields::isTrue(answer, "permission");
    return status;
}

} // namespace velotrine
