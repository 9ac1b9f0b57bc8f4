// The device object of the engine's answers.
#include "engine/Device.h"

#include <cmath>

namespace velotrine {

Json Device::json() const {
    Json object = {{"id", screen->id()}, {"name", screen->name()}, {"bluetooth", host.has_value()}};
    if (auto size = screen->size()) {
        object["width"] = static_cast<long long>(size->first);
        object["height"] = static_cast<long long>(size->second);
    }
    if (auto age = screen->frameAge()) object["frameAge"] = std::round(*age * 10) / 10; // halves away from zero
    return object;
}

} // namespace velotrine
