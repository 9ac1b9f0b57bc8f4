// A 128-bit universally unique identifier with its canonical upper-case text form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velotrine {

class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr UUID() = default;
    constexpr explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

    // 36 characters in groups of 8-4-4-4-12 hexadecimal digits joined by hyphens, in either case.
    static std::optional<UUID> parse(std::string_view text);
    // A name-based UUID (version 5, SHA-1): the same namespace and name always give the same UUID.
    static UUID nameBased(const UUID& space, std::string_view name);

    // The canonical form: upper-case digits, 8-4-4-4-12.
    std::string text() const;
    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const UUID&, const UUID&) = default;
    friend auto operator<=>(const UUID&, const UUID&) = default;

private:
    Bytes bytes_{};
};

} // namespace velotrine

template <>
struct std::hash<velotrine::UUID> {
    std::size_t operator()(const velotrine::UUID& uuid) const noexcept;
};
