// Application facts: the version's fallbacks, the helper path and where the app runs from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AppInfo.h"
#include "platform/system/HostName.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

TEST(AppInfoTest, VersionFallsBackByKeyAndType) {
    testing::TemporaryFolder temporary;
    std::string bundle = temporary / "Velotrine.app";
    fs::create_directories(bundle + "/Contents");
    const std::pair<std::string, std::string> cases[] = {
        {"<key>VelotrineVersion</key><string>1.4.2</string><key>CFBundleShortVersionString</key><string>1.0</string>", "1.4.2"},
        {"<key>VelotrineVersion</key><integer>3</integer><key>CFBundleShortVersionString</key><string>1.0</string>", "1.0"},
        {"<key>VelotrineVersion</key><true/>", "dev"},
        {"", "dev"},
    };
    for (const auto& [entries, expected] : cases) {
        ASSERT_FALSE(Files::writeAtomically(bundle + "/Contents/Info.plist", plist(entries)));
        EXPECT_EQ(AppInfo::versionOf(Bundle(bundle)), expected) << entries;
    }
    fs::remove(bundle + "/Contents/Info.plist");
    EXPECT_EQ(AppInfo::versionOf(Bundle(bundle)), "dev");
}

TEST(AppInfoTest, VersionFollowsAListRewrittenInPlace) {
    // An editor or an installer may write over the list itself rather than replace the file.
    testing::TemporaryFolder temporary;
    std::string bundle = temporary / "Velotrine.app";
    fs::create_directories(bundle + "/Contents");
    const std::string list = bundle + "/Contents/Info.plist";
    for (const std::string version : {"1.4.2", "1.4.10", "2.0"}) {
        std::ofstream(list, std::ios::trunc) << plist("<key>VelotrineVersion</key><string>" + version + "</string>");
        EXPECT_EQ(AppInfo::versionOf(Bundle(bundle)), version);
    }
}

TEST(AppInfoTest, BuiltBundleCarriesTheProjectVersion) {
    EXPECT_NE(AppInfo::versionOf(Bundle(VELOTRINE_BUNDLE)), "dev");
    EXPECT_EQ(Bundle(VELOTRINE_BUNDLE).infoString("CFBundleDisplayName"), "Velotrine");
    EXPECT_TRUE(AppInfo::downloadPageOf(Bundle(VELOTRINE_BUNDLE)).ends_with("/mac"));
}

TEST(AppInfoTest, CliPathFollowsTheDisplayOverride) {
    AppInfo::setDisplayPathOverride("/Applications/Velotrine.app");
    EXPECT_EQ(AppInfo::cliPath(), "/Applications/Velotrine.app/Contents/MacOS/velotrine");
    AppInfo::setDisplayPathOverride(std::nullopt);
    EXPECT_EQ(AppInfo::cliPath(), Bundle::main().path() + "/Contents/MacOS/velotrine");
}

TEST(AppInfoTest, LocationNameRulesApplyInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/Volumes/Velotrine/Downloads/Velotrine.app", "the disk image"},
        {"/private/var/folders/x/AppTranslocation/ABC/d/Velotrine.app", "a temporary copy macOS made"},
        {"/home/ann/Downloads/Velotrine.app", "your Downloads folder"},
        {"/home/ann/tools/Velotrine.app", "/home/ann/tools"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(AppInfo::locationName(path), expected) << path;
}

TEST(AppInfoTest, InstalledMeansAnApplicationsFolder) {
    EXPECT_TRUE(AppInfo::isInApplications("/Applications/Velotrine.app", "/home/ann"));
    EXPECT_TRUE(AppInfo::isInApplications("/home/ann/Applications/Velotrine.app", "/home/ann"));
    EXPECT_FALSE(AppInfo::isInApplications("/home/ann/ApplicationsOld/Velotrine.app", "/home/ann"));
    EXPECT_FALSE(AppInfo::isInApplications("/home/bob/Applications/Velotrine.app", "/home/ann"));
}

TEST(AppInfoTest, MacNameIsNeverEmpty) {
    EXPECT_FALSE(AppInfo::macName().empty());
}

TEST(HostNameTest, ReadsThePrettyName) {
    EXPECT_EQ(HostName::prettyName("PRETTY_HOSTNAME=\"Ann’s Laptop\"\nCHASSIS=laptop\n"), "Ann’s Laptop");
    EXPECT_EQ(HostName::prettyName("PRETTY_HOSTNAME=plain"), "plain");
    EXPECT_EQ(HostName::prettyName("PRETTY_HOSTNAME=\"\"\n"), std::nullopt);
    EXPECT_EQ(HostName::prettyName("CHASSIS=laptop\n"), std::nullopt);
}

} // namespace
} // namespace velotrine
