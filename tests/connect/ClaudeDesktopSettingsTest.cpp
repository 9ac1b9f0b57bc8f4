// Claude Desktop's settings edit and the reading of both JSON settings files, checked on the bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "connect/ClaudeDesktopSettings.h"
#include "platform/system/Pasteboard.h"
#include "ScratchHome.h"
#include "support/NestedJson.h"

namespace velotrine {
namespace {

using AIConnect::Link;

const std::string ownEntry = "    \"velotrine\" : {\n      \"args\" : [\n        \"mcp\"\n      ],\n      \"command\" : \"" +
                             helperPath + "\"\n    }";

std::string configFolder() { return std::filesystem::path(AIConnect::claudeDesktopConfig()).parent_path().string(); }

TEST(ClaudeDesktopSettingsTest, NoFileGetsAFileWithOnlyOurEntry) {
    ScratchHome home;
    EXPECT_EQ(AIConnect::claudeDesktopConfig(), home.path + "/.config/Claude/claude_desktop_config.json");
    EXPECT_EQ(AIConnect::claudeDesktopLink(), Link::missing());

    auto result = AIConnect::addToClaudeDesktop();
    EXPECT_EQ(result, (AIConnect::Result{true, "Added."}));
    EXPECT_EQ(home.read(AIConnect::claudeDesktopConfig()), "{\n  \"mcpServers\" : {\n" + ownEntry + "\n  }\n}");
    EXPECT_EQ(home.namesIn(configFolder()), std::vector<std::string>{"claude_desktop_config.json"});
    EXPECT_EQ(AIConnect::claudeDesktopLink(), Link::current());
}

TEST(ClaudeDesktopSettingsTest, OtherSettingsStayAndABackupHoldsTheOldBytes) {
    ScratchHome home;
    ManualClock clock;
    const std::string old = "{\"mcpServers\":{\"other\":{\"command\":\"/x\"}},\"theme\":\"dark\",\"n\":[1.5,{\"deep\":null}]}";
    home.write(AIConnect::claudeDesktopConfig(), old, 0600);

    auto result = AIConnect::addToClaudeDesktop(clock);
    const std::string backup = AIConnect::backupURL(AIConnect::claudeDesktopConfig(), clock);
    const std::string backupName = std::filesystem::path(backup).filename().string();
    EXPECT_EQ(result, (AIConnect::Result{true, "Added (previous settings saved as " + backupName + ")."}));
    EXPECT_EQ(home.read(AIConnect::claudeDesktopConfig()),
              "{\n  \"mcpServers\" : {\n    \"other\" : {\n      \"command\" : \"/x\"\n    },\n" + ownEntry +
                  "\n  },\n  \"n\" : [\n    1.5,\n    {\n      \"deep\" : null\n    }\n  ],\n  \"theme\" : \"dark\"\n}");
    EXPECT_EQ(home.read(backup), old);
    EXPECT_EQ(home.namesIn(configFolder(), ".backup-"), std::vector<std::string>{backupName});
    // Both keep the owner's mode: the file may hold keys for other servers.
    EXPECT_EQ(std::filesystem::status(AIConnect::claudeDesktopConfig()).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(std::filesystem::status(backup).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(AIConnect::claudeDesktopLink(), Link::current());
}

TEST(ClaudeDesktopSettingsTest, BackupNameIsTheUtcSecondWithDashes) {
    ManualClock clock;
    clock.advance(Seconds(0.9));
    auto name = AIConnect::backupURL("/a/b.json", clock);
    std::time_t moment = std::chrono::system_clock::to_time_t(clock.wallNow());
    std::tm utc {};
    gmtime_r(&moment, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%SZ", &utc);
    EXPECT_EQ(name, std::string("/a/b.json.backup-") + stamp);
}

TEST(ClaudeDesktopSettingsTest, BrokenFilesAreLeftAsTheyAre) {
    const std::string tooDeep = R"({"theme": )" + testing::nestedJson(1'000'000) + "}";
    for (const std::string& broken :
         std::vector<std::string>{"{not json", "[1,2]", "\"text\"", "{\"a\":1} trailing", "{\"a\":\"\xff\"}", tooDeep}) {
        SCOPED_TRACE(broken.substr(0, 80));
        ScratchHome home;
        home.write(AIConnect::claudeDesktopConfig(), broken);
        auto result = AIConnect::addToClaudeDesktop();
        EXPECT_EQ(result, (AIConnect::Result{false, "Claude Desktop's settings file isn't valid JSON, so it was left as is. "
                                                    "Add this by hand under \"mcpServers\":\n" +
                                                        AIConnect::desktopSnippet()}));
        EXPECT_EQ(home.read(AIConnect::claudeDesktopConfig()), broken);
        EXPECT_TRUE(home.namesIn(configFolder(), ".backup-").empty());
        EXPECT_EQ(AIConnect::claudeDesktopLink(), Link::missing());
    }
}

TEST(ClaudeDesktopSettingsTest, EmptyFileIsAnEmptyObjectAndIsBackedUp) {
    ScratchHome home;
    home.write(AIConnect::claudeDesktopConfig(), "");
    ManualClock clock;
    EXPECT_TRUE(AIConnect::addToClaudeDesktop(clock).ok);
    EXPECT_EQ(home.read(AIConnect::backupURL(AIConnect::claudeDesktopConfig(), clock)), "");
    EXPECT_EQ(AIConnect::claudeDesktopLink(), Link::current());
}

TEST(ClaudeDesktopSettingsTest, SecondAddInTheSameSecondFindsItsBackupNameTaken) {
    ScratchHome home;
    ManualClock clock;
    home.write(AIConnect::claudeDesktopConfig(), "{\"theme\":\"dark\"}");
    ASSERT_TRUE(AIConnect::addToClaudeDesktop(clock).ok);
    const std::string afterFirst = home.read(AIConnect::claudeDesktopConfig());
    const std::string firstBackup = home.read(AIConnect::backupURL(AIConnect::claudeDesktopConfig(), clock));

    AppInfo::setDisplayPathOverride("/elsewhere/Velotrine.app");
    auto second = AIConnect::addToClaudeDesktop(clock);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.message.rfind("Couldn't back up the settings file: ", 0), 0u) << second.message;
    EXPECT_EQ(home.read(AIConnect::claudeDesktopConfig()), afterFirst);
    EXPECT_EQ(home.read(AIConnect::backupURL(AIConnect::claudeDesktopConfig(), clock)), firstBackup);
}

TEST(ClaudeDesktopSettingsTest, ServersOfAnotherTypeAreReplacedAndOurOldEntryWhole) {
    for (const std::string servers : {"[1,2]", "\"x\"", "{\"velotrine\":{\"command\":\"/old\",\"env\":{\"A\":\"1\"}}}"}) {
        SCOPED_TRACE(servers);
        ScratchHome home;
        home.write(AIConnect::claudeDesktopConfig(), "{\"mcpServers\":" + servers + "}");
        EXPECT_TRUE(AIConnect::addToClaudeDesktop().ok);
        auto settings = AIConnect::readJSON(AIConnect::claudeDesktopConfig());
        ASSERT_TRUE(settings);
        EXPECT_EQ((*settings)["mcpServers"], (Json{{"velotrine", {{"command", helperPath}, {"args", {"mcp"}}}}}));
    }
}

TEST(ClaudeDesktopSettingsTest, SymlinkedFileIsEditedAtItsTarget) {
    ScratchHome home;
    const std::string target = home.path + "/dotfiles/claude.json";
    home.write(target, "{\"theme\":\"dark\"}");
    Files::makeFolders(configFolder());
    std::filesystem::create_symlink(target, AIConnect::claudeDesktopConfig());

    ManualClock clock;
    ASSERT_TRUE(AIConnect::addToClaudeDesktop(clock).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(AIConnect::claudeDesktopConfig()));
    EXPECT_EQ(AIConnect::readJSON(target)->value("theme", ""), "dark");
    EXPECT_EQ(home.read(AIConnect::backupURL(AIConnect::claudeDesktopConfig(), clock)), "{\"theme\":\"dark\"}");
    EXPECT_EQ(AIConnect::claudeDesktopLink(), Link::current());
}

TEST(ClaudeDesktopSettingsTest, LinksReadFromClaudeCodesFile) {
    const std::string onDiskImage = "/Volumes/Velotrine/Velotrine.app/Contents/MacOS/velotrine";
    const struct {
        std::string file;
        Link link;
    } cases[] = {
        {"{\"mcpServers\":{\"velotrine\":{\"type\":\"stdio\",\"command\":\"" + onDiskImage + "\",\"args\":[\"mcp\"]}}}",
         Link::other(onDiskImage)},
        {"{\"mcpServers\":{\"velotrine\":{\"type\":\"stdio\",\"command\":\"" + helperPath + "\"}}}", Link::current()},
        {"{\"mcpServers\":{\"velotrine\":{\"command\":\"" + helperPath + "/\"}}}", Link::other(helperPath + "/")},
        {"{\"mcpServers\":{\"velotrine\":{\"command\":7}}}", Link::other("")},
        {"{\"mcpServers\":{\"velotrine\":{\"command\":null}}}", Link::other("")},
        {"{\"mcpServers\":{\"velotrine\":{\"args\":[]}}}", Link::other("")},
        {"{\"mcpServers\":{\"velotrine\":\"/x\"}}", Link::other("")},
        {"{\"mcpServers\":{\"other\":{\"command\":\"/x\"}}}", Link::missing()},
        {"{\"mcpServers\":[]}", Link::missing()},
        {"{}", Link::missing()},
        {"[]", Link::missing()},
        {"not json", Link::missing()},
        {"", Link::missing()},
        {"{\"mcpServers\":{\"velotrine\":{\"command\":\"" + helperPath + "\"}},\"projects\":" + testing::nestedJson(1'000'000) + "}",
         Link::missing()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file.substr(0, 80));
        ScratchHome home;
        home.write(home.path + "/.claude.json", test.file);
        EXPECT_EQ(AIConnect::claudeCodeLink(), test.link);
        EXPECT_EQ(AIConnect::claudeCodeLink().added(), test.link.kind() != Link::Kind::missing);
    }
    ScratchHome home;
    EXPECT_EQ(AIConnect::claudeCodeLink(), Link::missing());
}

TEST(ClaudeDesktopSettingsTest, CanonicallyEquivalentPathIsThisCopy) {
    ScratchHome home("/Applications/Caf\xc3\xa9.app"); // "é" as one character
    EXPECT_EQ(AIConnect::link("/Applications/Cafe\xcc\x81.app/Contents/MacOS/velotrine"), Link::current());
    EXPECT_EQ(AIConnect::link("/applications/Caf\xc3\xa9.app/Contents/MacOS/velotrine").kind(), Link::Kind::other);
    EXPECT_EQ(AIConnect::link(std::nullopt), Link::missing());
}

TEST(ClaudeDesktopSettingsTest, SnippetEscapesQuotesAndBackslashes) {
    ScratchHome home("/Apps/My \"Odd\" \\Folder/Velotrine.app");
    const std::string snippet = AIConnect::desktopSnippet();
    EXPECT_EQ(snippet, "\"velotrine\": { \"command\": \"/Apps/My \\\"Odd\\\" \\\\Folder/Velotrine.app/Contents/MacOS/velotrine\", "
                       "\"args\": [\"mcp\"] }");
    Json parsed = Json::parse("{" + snippet + "}", nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed["velotrine"]["command"], AppInfo::cliPath());
}

TEST(ClaudeDesktopSettingsTest, OverrideDecidesWhereFilesAre) {
    std::string underOverride;
    {
        ScratchHome home;
        underOverride = AIConnect::claudeDesktopConfig();
        EXPECT_EQ(AIConnect::home(), home.path);
        EXPECT_TRUE(AIConnect::addToClaudeDesktop().ok);
        EXPECT_TRUE(Files::exists(home.path + "/.config/Claude/claude_desktop_config.json"));
    }
    EXPECT_EQ(AIConnect::home(), std::getenv("HOME"));
    EXPECT_EQ(AIConnect::claudeDesktopConfig(), std::string(std::getenv("HOME")) + "/.config/Claude/claude_desktop_config.json");
    EXPECT_NE(AIConnect::claudeDesktopConfig(), underOverride);
}

TEST(ClaudeDesktopSettingsTest, CopyPutsTheTextOnThePasteboard) {
    AIConnect::copy("claude mcp add");
    EXPECT_EQ(Pasteboard::shared().text(), "claude mcp add");
}

} // namespace
} // namespace velotrine
