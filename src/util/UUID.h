// A 128-bit UUID, read from text in either case and written in the canonical upper-case 8-4-4-4-12 form.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velotrine {

struct UUID {
    std::array<std::uint8_t, 16> bytes{};

    // Exactly 36 characters: hexadecimal digits of either case in groups of 8-4-4-4-12 joined by hyphens.
    static std::optional<UUID> parse(std::string_view text);
    // A random UUID (version 4) from the system's random source.
    static UUID random();
    // A name-based UUID (version 5, SHA-1): the same namespace and name always give the same UUID.
    static UUID nameBased(const UUID& space, std::string_view name);
    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string text() const;

    friend auto operator<=>(const UUID&, const UUID&) = default;
};

} // namespace velotrine
