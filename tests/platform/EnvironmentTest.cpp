// A variable's value is used when it can be, and an unusable one is logged once with what is used instead.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sim/SimPhones.h"
#include "platform/system/Environment.h"

namespace velotrine {
namespace {

TEST(EnvironmentTest, UnusableValuesFallBackAndAreLoggedOncePerValue) {
    const char* name = "VELOTRINE_SIM_PHONES";
    const std::string complaint = "can't be used (a whole number from 1 to 16); using 1\n";
    struct Case {
        std::optional<std::string> value;
        int used;
        std::string logged; // the end of the log line, or nothing
    } cases[] = {
        {std::nullopt, 1, ""},
        {"4", 4, ""},
        {"17", 1, "environment: VELOTRINE_SIM_PHONES=\"17\" " + complaint},
        {"17", 1, ""}, // said already
        {"two\n", 1, "environment: VELOTRINE_SIM_PHONES=\"two\\n\" " + complaint},
    };
    for (const Case& c : cases) {
        if (c.value) ::setenv(name, c.value->c_str(), 1);
        else ::unsetenv(name);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Environment::value(name, SimPhones::parseCount, 1, "a whole number from 1 to 16"), c.used);
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string label = c.value.value_or("unset");
        if (c.logged.empty()) {
            EXPECT_EQ(err, "") << label;
        } else {
            ASSERT_GE(err.size(), c.logged.size()) << label;
            EXPECT_EQ(err.substr(err.size() - c.logged.size()), c.logged) << label;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << label;
        }
    }
    ::unsetenv(name);
}

} // namespace
} // namespace velotrine
