// The built program answers --version with its bundle's version.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/AppInfo.h"

namespace velotrine {
namespace {

std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    status = pclose(pipe);
    return out;
}

TEST(ProcessEntryTest, VersionPrintsTheBundleVersion) {
    int status = -1;
    std::string out = run(std::string("'") + VELOTRINE_BUNDLE + "/Contents/MacOS/Velotrine' --version", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "Velotrine " + AppInfo::versionOf(Bundle(VELOTRINE_BUNDLE)) + "\n");
}

} // namespace
} // namespace velotrine
