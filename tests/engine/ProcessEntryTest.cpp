// The built program answers --version with its bundle's version.
#include <gtest/gtest.h>

#include <string>

#include "engine/AppInfo.h"
#include "support/ToolRun.h"

namespace velotrine {
namespace {

TEST(ProcessEntryTest, VersionPrintsTheBundleVersion) {
    auto run = testing::runToCompletion({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Velotrine " + AppInfo::versionOf(Bundle(VELOTRINE_BUNDLE)) + "\n");
}

} // namespace
} // namespace velotrine
