// The report descriptor the phone reads, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/HIDReportMap.h"

namespace velotrine {
namespace {

std::string hex(const auto& bytes) {
    std::string out;
    char item[4];
    for (auto byte : bytes) {
        std::snprintf(item, sizeof item, "%02X ", byte);
        out += item;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

TEST(HIDReportMapTest, DescriptorIsTheAgreedBytes) {
    const std::string expected =
        // keyboard, ID 1
        "05 01 09 06 A1 01 85 01 05 07 19 E0 29 E7 15 00 25 01 75 01 95 08 81 02 95 01 75 08 81 01 "
        "95 06 75 08 15 00 25 65 05 07 19 00 29 65 81 00 95 05 75 01 05 08 19 01 29 05 91 02 "
        "95 01 75 03 91 01 C0 "
        // absolute pointer, ID 2
        "05 01 09 02 A1 01 85 02 09 01 A1 00 05 09 19 01 29 03 15 00 25 01 95 03 75 01 81 02 "
        "95 01 75 05 81 01 05 01 09 30 09 31 16 00 00 26 FF 7F 75 10 95 02 81 02 C0 C0 "
        // relative mouse, ID 3
        "05 01 09 02 A1 01 85 03 09 01 A1 00 05 09 19 01 29 03 15 00 25 01 95 03 75 01 81 02 "
        "95 01 75 05 81 01 05 01 09 30 09 31 09 38 15 81 25 7F 75 08 95 03 81 06 C0 C0 "
        // consumer control, ID 4
        "05 0C 09 01 A1 01 85 04 15 00 26 FF 03 19 00 2A FF 03 75 10 95 01 81 00 C0";
    EXPECT_EQ(hex(HIDReportMap::descriptor), expected);
    EXPECT_EQ(HIDReportMap::descriptor.size(), 198u);
    for (auto [offset, id] : {std::pair{7, 1}, {72, 2}, {126, 3}, {180, 4}}) {
        EXPECT_EQ(HIDReportMap::descriptor[offset - 1], 0x85);
        EXPECT_EQ(HIDReportMap::descriptor[offset], id);
    }
}

TEST(HIDReportMapTest, ReportIDsAndLengths) {
    EXPECT_FALSE(reportID(0));
    EXPECT_FALSE(reportID(5));
    EXPECT_EQ(reportID(1), ReportID::keyboard);
    EXPECT_EQ(reportID(4), ReportID::consumer);
    EXPECT_EQ(HIDReportMap::inputLength(ReportID::keyboard), 8u);
    EXPECT_EQ(HIDReportMap::inputLength(ReportID::absolutePointer), 5u);
    EXPECT_EQ(HIDReportMap::inputLength(ReportID::relativeMouse), 4u);
    EXPECT_EQ(HIDReportMap::inputLength(ReportID::consumer), 2u);
}

} // namespace
} // namespace velotrine
