// The HID report descriptor of the keyboard, absolute pointer, relative mouse and consumer control.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/ReportID.h"

namespace velotrine::HIDReportMap {

// The upper bound of both absolute pointer axes (0 at the left and top edge of the screen).
inline constexpr int absoluteMax = 32767;

inline constexpr std::array<std::uint8_t, 65> keyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01,       // Generic Desktop, Keyboard, Application, ID 1
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08,
    0x81, 0x02,                                           // the eight modifier bits
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                   // the reserved byte
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65,
    0x81, 0x00,                                           // six key slots
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05,
    0x91, 0x02,                                           // five LED bits
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                   // three padding bits
    0xC0,
};

inline constexpr std::array<std::uint8_t, 54> absolutePointer = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x02,       // Generic Desktop, Mouse, Application, ID 2
    0x09, 0x01, 0xA1, 0x00,                               // Pointer, Physical
    0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01,
    0x81, 0x02,                                           // buttons 1 to 3
    0x95, 0x01, 0x75, 0x05, 0x81, 0x01,                   // five padding bits
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31,
    0x16, 0x00, 0x00, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02,
    0x81, 0x02,                                           // X and Y, 0 to 32767
    0xC0, 0xC0,
};

inline constexpr std::array<std::uint8_t, 54> relativeMouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x03,       // Generic Desktop, Mouse, Application, ID 3
    0x09, 0x01, 0xA1, 0x00,                               // Pointer, Physical
    0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01,
    0x81, 0x02,                                           // buttons 1 to 3
    0x95, 0x01, 0x75, 0x05, 0x81, 0x01,                   // five padding bits
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x09, 0x38,
    0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x03,
    0x81, 0x06,                                           // X, Y and wheel, relative, -127 to 127
    0xC0, 0xC0,
};

inline constexpr std::array<std::uint8_t, 25> consumer = {
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x04,       // Consumer, Consumer Control, Application, ID 4
    0x15, 0x00, 0x26, 0xFF, 0x03, 0x19, 0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01,
    0x81, 0x00,                                           // one consumer usage, 0 to 1023
    0xC0,
};

namespace detail {
template <std::size_t... Sizes>
constexpr auto join(const std::array<std::uint8_t, Sizes>&... parts) {
    std::array<std::uint8_t, (Sizes + ...)> out{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)), at += Sizes), ...);
    return out;
}
} // namespace detail

// The Report Map characteristic's value: the four collections in this order.
inline constexpr auto descriptor = detail::join(keyboard, absolutePointer, relativeMouse, consumer);
static_assert(descriptor.size() == 198);

// Input report lengths without the report ID byte (the Report Reference names the ID).
constexpr std::size_t inputLength(ReportID id) {
    switch (id) {
    case ReportID::keyboard: return 8;
    case ReportID::absolutePointer: return 5;
    case ReportID::relativeMouse: return 4;
    case ReportID::consumer: return 2;
    }
    return 0;
}

// The keyboard's LED output report, written by the phone.
inline constexpr std::size_t keyboardOutputLength = 1;

} // namespace velotrine::HIDReportMap
