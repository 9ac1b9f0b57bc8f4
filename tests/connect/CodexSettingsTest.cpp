// The Codex line editor: header rule, merge, reading back and the file edit, on exact texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "connect/ClaudeDesktopSettings.h"
#include "connect/CodexSettings.h"
#include "ScratchHome.h"

namespace velotrine {
namespace {

using AIConnect::Link;

const std::string ownTable = "[mcp_servers.velotrine]\ncommand = \"" + helperPath + "\"\nargs = [\"mcp\"]\n";
const std::string downloads = "/Users/me/Downloads/Velotrine.app/Contents/MacOS/velotrine";
const std::string olderSettings = "model = \"o4\"\n\n[mcp_servers.other]\ncommand = \"/usr/bin/other\"\n\n"
                                  "[mcp_servers.velotrine]\ncommand = \"" + downloads + "\"\nargs = [\"mcp\"]\n\n"
                                  "[mcp_servers.velotrine.env]\nX = \"1\"\n\n[profiles.fast]\nmodel = \"mini\"";

TEST(CodexSettingsTest, HeaderRule) {
    const struct {
        std::string line;
        std::optional<std::string> name;
    } cases[] = {
        {"[[ arrays.of.tables ]]", "arrays.of.tables"},
        {"  [\"mcp_servers\".'velotrine']  # comment", "mcp_servers.velotrine"},
        {"[mcp_servers.velotrine]\r", "mcp_servers.velotrine"},
        {"[profiles.fast] # my fast profile\r", "profiles.fast"},
        {"\t[ a . b ]", "a.b"},
        {"[\"a.b\"]", "a.b"},
        {"[a..b]", "a.b"},
        {"args = [\"mcp\"]", std::nullopt},
        {"[\"owner/table\"]", std::nullopt},
        {"[a] x = 1", std::nullopt},
        {"[]", std::nullopt},
        {"# [a]", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(AIConnect::tomlHeader(test.line), test.name);
    }
    EXPECT_TRUE(AIConnect::isOurTable("mcp_servers.velotrine"));
    EXPECT_TRUE(AIConnect::isOurTable("mcp_servers.velotrine.env"));
    EXPECT_FALSE(AIConnect::isOurTable("mcp_servers.velotrinex"));
    EXPECT_FALSE(AIConnect::isOurTable("mcp_servers.other"));
}

TEST(CodexSettingsTest, MergeIntoNothingIsOurTableAlone) {
    EXPECT_EQ(AIConnect::mergeCodex("", helperPath), ownTable);
    EXPECT_EQ(AIConnect::mergeCodex("\n \n\t\n", helperPath), ownTable);
}

TEST(CodexSettingsTest, MergeReplacesOurTablesAndKeepsEverythingElse) {
    ScratchHome home;
    const std::string merged = AIConnect::mergeCodex(olderSettings, helperPath);
    EXPECT_EQ(merged, "model = \"o4\"\n\n[mcp_servers.other]\ncommand = \"/usr/bin/other\"\n\n"
                      "[profiles.fast]\nmodel = \"mini\"\n\n" + ownTable);
    EXPECT_EQ(AIConnect::mergeCodex(merged, helperPath), merged);
    EXPECT_EQ(AIConnect::codexLink(olderSettings), Link::other(downloads));
    EXPECT_EQ(AIConnect::codexLink(merged), Link::current());
}

TEST(CodexSettingsTest, MergeKeepsCarriageReturnsAndCommentsOutsideOurTable) {
    ScratchHome home;
    const std::string text = "# mine\r\n[a]\r\nx = 1\r\n[mcp_servers.velotrine]\r\ncommand = \"/old\"\r\n# ours\r\n[b]\r\n\r\n";
    EXPECT_EQ(AIConnect::mergeCodex(text, helperPath), "# mine\r\n[a]\r\nx = 1\r\n[b]\r\n\r\n\n" + ownTable);
    EXPECT_EQ(AIConnect::codexLink(text), Link::other("/old"));
}

TEST(CodexSettingsTest, OwnersTableThatOnlyTomlRecognisesSurvivesTheMerge) {
    const std::string text = "[mcp_servers.velotrine]\ncommand = \"/old\"\n[\"owner/table\"]\nkey = 1\n"
                             "[mcp_servers.velotrine.\"a/b\"]\nY = 2\n";
    EXPECT_EQ(AIConnect::mergeCodex(text, helperPath), "[\"owner/table\"]\nkey = 1\n\n" + ownTable);
}

TEST(CodexSettingsTest, CommandsRoundTripThroughTheFile) {
    for (const std::string command : {"/Apps/My \"Odd\" Folder/velotrine", "C:\\tools\\velotrine", "/a/\\\"/b"}) {
        SCOPED_TRACE(command);
        const std::string merged = AIConnect::mergeCodex("", command);
        EXPECT_NE(merged.find("command = \"" + AIConnect::tomlEscape(command) + "\"\n"), std::string::npos);
        EXPECT_EQ(AIConnect::codexLink(merged), Link::other(command));
    }
    EXPECT_NE(AIConnect::mergeCodex("", "/Apps/My \"Odd\" Folder/velotrine").find("command = \"/Apps/My \\\"Odd\\\" Folder/velotrine\""),
              std::string::npos);
}

TEST(CodexSettingsTest, ReadingBack) {
    const struct {
        std::string text;
        Link link;
    } cases[] = {
        {"model = \"x\"\n", Link::missing()},
        {"[mcp_servers.velotrine]\n", Link::other("")},
        {"[mcp_servers.velotrine.env]\ncommand = \"/x\"\n", Link::missing()},
        {"[mcp_servers.velotrine]\ncommand = /plain\\\\path \n", Link::other("/plain\\path")},
        {"[mcp_servers.velotrine]\ncommand = \"/x\n", Link::other("\"/x")},
        {"[mcp_servers.velotrine]\ncommand = \"/a\\tb\"\n", Link::other("/a\\tb")},
        {"[mcp_servers.velotrine]\ncommands = \"/first\"\ncommand = \"/second\"\n", Link::other("/first")},
        {"[mcp_servers.velotrine]\n[other]\ncommand = \"/x\"\n", Link::other("")},
        {"[mcp_servers.velotrine]\r\ncommand = \"" + helperPath + "\"\r\n", Link::current()},
        {"[mcp_servers.velotrine]\xe2\x80\xa8" "command = \"/ls\"", Link::other("/ls")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        ScratchHome home;
        EXPECT_EQ(AIConnect::codexLink(test.text), test.link);
    }
}

TEST(CodexSettingsTest, AddCreatesTheFile) {
    ScratchHome home;
    EXPECT_EQ(AIConnect::codexConfig(), home.path + "/.codex/config.toml");
    EXPECT_EQ(AIConnect::codexLink(), Link::missing());
    EXPECT_EQ(AIConnect::addToCodex(), (AIConnect::Result{true, "Added. Start a new Codex session to use it."}));
    EXPECT_EQ(home.read(AIConnect::codexConfig()), ownTable);
    EXPECT_EQ(home.namesIn(home.path + "/.codex"), std::vector<std::string>{"config.toml"});
    EXPECT_EQ(AIConnect::codexLink(), Link::current());
}

TEST(CodexSettingsTest, AddUpdatesAnOlderCopyInPlaceWithABackup) {
    ScratchHome home;
    ManualClock clock;
    const std::string old = "model = \"o4\"\n\n[mcp_servers.velotrine]\ncommand = \"/old/velotrine\"\nargs = [\"mcp\"]\n";
    home.write(AIConnect::codexConfig(), old, 0640);
    EXPECT_EQ(AIConnect::codexLink(), Link::other("/old/velotrine"));

    const std::string backup = AIConnect::backupURL(AIConnect::codexConfig(), clock);
    EXPECT_EQ(AIConnect::addToCodex(clock),
              (AIConnect::Result{true, "Added (previous settings saved as " + std::filesystem::path(backup).filename().string() +
                                           "). Start a new Codex session to use it."}));
    EXPECT_EQ(home.read(AIConnect::codexConfig()), "model = \"o4\"\n\n" + ownTable);
    EXPECT_EQ(home.read(backup), old);
    EXPECT_EQ(std::filesystem::status(AIConnect::codexConfig()).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(AIConnect::codexLink(), Link::current());
}

TEST(CodexSettingsTest, CommentedHeadersInACrLfFileKeepEveryLineOfTheOwnersTables) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"model = \"o4\"\r\n[mcp_servers.velotrine]\r\ncommand = \"/old\"\r\n[profiles.fast] # my fast profile\r\n"
         "model = \"mini\"\r\n",
         "model = \"o4\"\r\n[profiles.fast] # my fast profile\r\nmodel = \"mini\"\r\n\n" + ownTable},
        {"[mcp_servers.velotrine] # for Velotrine\r\ncommand = \"/old\"\r\n\r\n[profiles.fast]\r\nmodel = \"mini\"\r\n",
         "[profiles.fast]\r\nmodel = \"mini\"\r\n\n" + ownTable},
        {"[mcp_servers.velotrine] # for Velotrine\r\ncommand = \"" + helperPath + "\"\r\nargs = [\"mcp\"]\r\n", ownTable},
        {"[mcp_servers.velotrine]\r\ncommand = \"/old\"\r\n[\"owner/table\"] # mine\r\nkey = 1\r\n",
         "[\"owner/table\"] # mine\r\nkey = 1\r\n\n" + ownTable},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        ScratchHome home;
        home.write(AIConnect::codexConfig(), test.text);
        auto result = AIConnect::addToCodex();
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(home.read(AIConnect::codexConfig()), test.written);
        EXPECT_EQ(AIConnect::codexLink(), Link::current());
    }
}

TEST(CodexSettingsTest, FilesTheLineEditorCannotSafelyChangeAreRefusedUntouched) {
    for (const std::string text : {
             "mcp_servers = { velotrine = { command = \"/x\" } }\n",
             "  mcp_servers.velotrine.command = \"/x\"\n",
             "[mcp_servers]\nvelotrine = { command = \"/x\" }\n",
             "[mcp_servers]\nvelotrine.command = \"/x\"\n",
             "[a]\nnote = '''\n[mcp_servers.velotrine]\n'''\n",
             // The merge still reads as TOML, but the owner's note would lose a line.
             "[a]\r\nnote = '''\r\n[mcp_servers.velotrine]\r\n[x]\r\n'''\r\n",
             // A quoted name holding a dot is split there like any other: the owner's own server
             // would go with ours.
             "[mcp_servers.\"velotrine.backup\"]\ncommand = \"/y\"\n",
         }) {
        SCOPED_TRACE(text);
        ScratchHome home;
        home.write(AIConnect::codexConfig(), text);
        EXPECT_EQ(AIConnect::addToCodex(),
                  (AIConnect::Result{false, "Codex's settings file lists its tools in a way Velotrine can't safely edit. Copy "
                                            "the setup below and paste it at the end of " +
                                                AIConnect::codexConfig() + "."}));
        EXPECT_EQ(home.read(AIConnect::codexConfig()), text);
        EXPECT_EQ(home.namesIn(home.path + "/.codex"), std::vector<std::string>{"config.toml"});
    }
}

TEST(CodexSettingsTest, UnreadableSettingsAreReportedAndLeftAlone) {
    ScratchHome home;
    Files::makeFolders(AIConnect::codexConfig());
    Files::makeFolders(AIConnect::claudeDesktopConfig());
    EXPECT_EQ(AIConnect::addToCodex(), (AIConnect::Result{false, "Couldn't read " + AIConnect::codexConfig() + "."}));
    EXPECT_EQ(AIConnect::addToClaudeDesktop(), (AIConnect::Result{false, "Couldn't read " + AIConnect::claudeDesktopConfig() + "."}));
    EXPECT_EQ(home.namesIn(home.path + "/.codex"), std::vector<std::string>{"config.toml"});
    EXPECT_TRUE(std::filesystem::is_empty(AIConnect::codexConfig()));
}

TEST(CodexSettingsTest, FileThatIsNotUtf8IsNotRead) {
    ScratchHome home;
    home.write(AIConnect::codexConfig(), "model = \"\xff\"\n");
    EXPECT_EQ(AIConnect::codexLink(), Link::missing());
    EXPECT_EQ(AIConnect::addToCodex(), (AIConnect::Result{false, "Couldn't read " + AIConnect::codexConfig() + "."}));
    EXPECT_EQ(home.read(AIConnect::codexConfig()), "model = \"\xff\"\n");
}

TEST(CodexSettingsTest, SnippetForPastingByHand) {
    ScratchHome home("/Apps/My \"Odd\" Folder");
    EXPECT_EQ(AIConnect::codexSnippet(),
              "[mcp_servers.velotrine]\ncommand = \"/Apps/My \\\"Odd\\\" Folder/Contents/MacOS/velotrine\"\nargs = [\"mcp\"]");
}

} // namespace
} // namespace velotrine
