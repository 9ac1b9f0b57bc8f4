// The groups run in this process without the drawn screens: every other check passes, the two
// drawings count as one failed check each, and nothing of the run is left behind.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connect/AIConnect.h"
#include "connect/ClaudeDesktopSettings.h"
#include "engine/AppInfo.h"
#include "platform/defaults/Defaults.h"
#include "platform/paths/Paths.h"
#include "selfcheck/SelfTest.h"
#include "selfcheck/SelfTestHome.h"
#include "selfcheck/SelfTestSuite.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"
#include "util/JsonReader.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string all;
    for (int c; (c = std::fgetc(file)) != EOF;) all += static_cast<char>(c);
    std::vector<std::string> lines;
    std::istringstream stream(all);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> failedOf(const std::vector<std::string>& lines) {
    std::vector<std::string> failed;
    for (const std::string& line : lines) {
        if (line.starts_with("not ok")) failed.push_back(line);
    }
    return failed;
}

// The temporary folder of this test alone, so that other programs' scratch folders don't count.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder() { ::setenv("TMPDIR", folder.path().c_str(), 1); }
    ~PrivateTemporaryFolder() { ::unsetenv("TMPDIR"); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        return names;
    }
    const std::string& path() const { return folder.path(); }

private:
    testing::TemporaryFolder folder;
};

TEST(SelfTestGroupsTest, WithoutDrawingsOnlyTheTwoDrawingsFail) {
    const PrivateTemporaryFolder temporary;
    std::FILE* out = std::tmpfile();
    SelfTestReport report(out);
    const SelfTest::Drawing nothing = [] { return std::optional<Image>(); };
    const int status = SelfTest::runGroups(SelfTest::groups({nothing, nothing}), report);
    const std::vector<std::string> lines = linesOf(out);
    std::fclose(out);

    EXPECT_EQ(failedOf(lines), (std::vector<std::string>{"not ok 8 - drawn lock screen renders ",
                                                "not ok 78 - drawn transfer renders "}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "# 2 of 78 failed");
    EXPECT_EQ(status, 1);

    EXPECT_EQ(temporary.entries(), std::vector<std::string>{});
    EXPECT_EQ(AIConnect::homeOverride(), std::nullopt);
    EXPECT_FALSE(fs::exists(Paths::current().defaultsFile(SelfTestSuite::name())));
    EXPECT_FALSE(fs::exists(Paths::current().defaultsFile(Defaults::standardDomain)));
}

TEST(SelfTestGroupsTest, TheScratchHomeIsPrivateAndGoesWithEverythingInIt) {
    const PrivateTemporaryFolder temporary;
    std::string path;
    {
        const SelfTestHome home;
        path = home.path();
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(temporary.path()));
        EXPECT_TRUE(fs::path(path).filename().string().starts_with(SelfTestHome::prefix));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(AIConnect::homeOverride(), path);
        EXPECT_EQ(home.outsideWrite(), std::nullopt);
        fs::create_directories(path + "/.codex");
        std::FILE* file = std::fopen((path + "/.codex/config.toml").c_str(), "w");
        std::fclose(file);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(AIConnect::homeOverride(), std::nullopt);
}

TEST(SelfTestGroupsTest, PathsThatLeaveTheScratchHomeAreNamed) {
    const PrivateTemporaryFolder temporary;
    const testing::TemporaryFolder elsewhere;
    const SelfTestHome home;
    fs::create_symlink(elsewhere.path(), home.path() + "/.config");
    struct Case {
        std::string path;
        bool outside;
    };
    const std::vector<Case> cases{
        {home.path() + "/.codex/config.toml", false},
        {home.path() + "/a/b/../c.json", false},
        {home.path(), true},
        {home.path() + "/../other/.claude.json", true},
        {home.path() + "-other/.claude.json", true},
        {home.path() + "/.config/Claude/claude_desktop_config.json", true}, // through a link out of it
        {"/etc/passwd", true},
    };
    for (const Case& c : cases) {
        const auto reason = home.outside({home.path() + "/fine", c.path});
        EXPECT_EQ(reason.has_value(), c.outside) << c.path;
        if (reason) {
            EXPECT_EQ(*reason, "not run: " + c.path + " lies outside the scratch folder " + home.path());
        }
    }
}

// A settings path that leads out of the scratch home (here through a link planted in it) stops
// the group before any editor runs: each of its checks fails with the path, and nothing is written.
TEST(SelfTestGroupsTest, NoEditorRunsWhenAPathLeavesTheScratchHome) {
    const PrivateTemporaryFolder temporary;
    const testing::TemporaryFolder elsewhere;
    const SelfTestHome home;
    fs::create_symlink(elsewhere.path(), home.path() + "/.config");
    std::FILE* out = std::tmpfile();
    SelfTestReport report(out);
    SelfTest::settingsFiles(report, home);
    const std::vector<std::string> lines = linesOf(out);
    std::fclose(out);

    const std::string reason = " not run: " + home.path() + "/.config/Claude/claude_desktop_config.json lies outside "
                               "the scratch folder " + home.path();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.front(), "not ok 1 - desktop: added" + reason);
    EXPECT_EQ(lines.back(), "not ok 13 - claude code: a copy on the disk image is another copy" + reason);
    EXPECT_EQ(report.failures(), 13);
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_EQ(fs::directory_iterator(home.path())->path().filename(), ".config"); // nothing else
}

// Claude Desktop's editor as it would be without its guard against broken files: a file that
// isn't a JSON object is backed up and replaced like any other.
AIConnect::Result addingOverBrokenFiles() {
    const std::string config = AIConnect::claudeDesktopConfig();
    const std::string text = Files::read(config).value_or("");
    if (text.empty() || JsonReader::object(text)) return AIConnect::addToClaudeDesktop();
    const AIConnect::Backup backup = AIConnect::makeBackup(config, SystemClock::shared());
    if (backup.error) return {false, "Couldn't back up the settings file: " + *backup.error};
    const Json entry = {{"command", AppInfo::cliPath()}, {"args", {"mcp"}}};
    Files::writeAtomically(config, JsonWriter::wire(Json{{"mcpServers", {{"velotrine", entry}}}}));
    return {true, "Added."};
}

// The group's broken-file checks catch an editor that no longer leaves broken files alone, and
// only those two checks fail.
TEST(SelfTestGroupsTest, TheBrokenFileChecksFailWhenTheEditorReplacesABrokenFile) {
    const PrivateTemporaryFolder temporary;
    const SelfTestHome home;
    std::FILE* out = std::tmpfile();
    SelfTestReport report(out);
    SelfTest::settingsFiles(report, home, addingOverBrokenFiles);
    const std::vector<std::string> lines = linesOf(out);
    std::fclose(out);

    EXPECT_EQ(failedOf(lines), (std::vector<std::string>{"not ok 6 - desktop: broken file left alone ",
                                                "not ok 7 - desktop: broken file unchanged "}));
    EXPECT_EQ(lines.size(), 13u);
}

TEST(SelfTestGroupsTest, TheSuiteGoesWithTheFoldersItMade) {
    const testing::TemporaryFolder config;
    ::setenv("XDG_CONFIG_HOME", (config.path() + "/deeper/config").c_str(), 1);
    std::string file;
    {
        const SelfTestSuite suite;
        ASSERT_NE(suite.defaults(), nullptr);
        file = Paths::current().defaultsFile(SelfTestSuite::name());
        EXPECT_EQ(suite.defaults()->set("askBeforePayments", false), std::nullopt);
        EXPECT_TRUE(fs::exists(file));
    }
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(config.path() + "/deeper"));
}

} // namespace
} // namespace velotrine
