// Action kinds and their routes, and playing a read action on a driver.
#include "engine/PhoneAction.h"

#include <array>
#include <utility>

namespace velotrine {

namespace {

constexpr std::array<std::pair<PhoneAction::Kind, const char*>, 7> routes = {{
    {PhoneAction::Kind::tap, "/tap"},
    {PhoneAction::Kind::swipe, "/swipe"},
    {PhoneAction::Kind::move, "/move"},
    {PhoneAction::Kind::nudge, "/nudge"},
    {PhoneAction::Kind::type, "/type"},
    {PhoneAction::Kind::key, "/key"},
    {PhoneAction::Kind::home, "/home"},
}};

} // namespace

std::string PhoneAction::path() const {
    for (const auto& [each, route] : routes)
        if (each == kind) return route;
    return "";
}

std::optional<PhoneAction::Kind> PhoneAction::kindOf(const std::string& path) {
    for (const auto& [kind, route] : routes)
        if (route == path) return kind;
    return std::nullopt;
}

void PhoneAction::play(PhoneInput& input) const {
    switch (kind) {
    case Kind::tap: return input.tap(at.first, at.second, seconds);
    case Kind::swipe: return input.swipe(at, to, seconds);
    case Kind::move: return input.move(at.first, at.second);
    case Kind::nudge: return input.nudge(dx, dy, click);
    case Kind::type: return input.type(strokes);
    case Kind::key: return input.key(strokes.front());
    case Kind::home: return input.consumer(usage);
    }
}

} // namespace velotrine
