// What the AI connection page shows for the three apps in each link state, for the app's place
// and the helper's approval, and while its slow actions run.
#include <gtest/gtest.h>

#include "app/AppFakes.h"
#include "ui/pages/ConnectAIModel.h"

namespace velotrine {

inline void PrintTo(const ConnectAIModel::Button& b, std::ostream* out) {
    *out << "{" << static_cast<int>(b.action) << " \"" << b.label << "\" " << static_cast<int>(b.style) << (b.enabled ? " on" : " off") << "}";
}

namespace {

using Model = ConnectAIModel;
using Link = AIConnect::Link;
using Action = Model::Action;
using Style = Model::Style;

Model::Facts placed() { return {true, "", false, "https://example.com/velotrine/mac"}; }

class ConnectAIModelTest : public ::testing::Test {
protected:
    testing::FakeApp app;
    AppState& state() { return app.state(); }
    Model model(const Model::ViewState& view = {}, Model::Facts facts = placed()) {
        return Model::of(state(), view, facts, "[mcp_servers.velotrine]");
    }
};

TEST_F(ConnectAIModelTest, EachCardFollowsItsLink) {
    const std::string desktopDetail =
        "Adds Velotrine to Claude's settings. Your other settings stay as they are, and a backup is kept.";
    const std::string codexDetail = "Adds Velotrine to Codex's settings file (~/.codex/config.toml). A backup is kept.";
    const std::string notFound = "Not found on this Mac. You can still add it, for when you install it.";
    const std::string noPath = "Velotrine is listed, but without a path. Click Update.";
    const std::string older = "Still points to an older copy of Velotrine. Click Update.";
    struct Case {
        Link link;
        bool installed;
        std::string title;
        CheckState mark;
        std::string desktop, codex; // details
        Model::Button desktopButton;
    } cases[] = {
        {Link::missing(), false, "", CheckState::waiting, notFound, notFound,
         {Action::addToClaudeDesktop, "Add to Claude Desktop", Style::primary, true}},
        {Link::missing(), true, "", CheckState::waiting, desktopDetail, codexDetail,
         {Action::addToClaudeDesktop, "Add to Claude Desktop", Style::primary, true}},
        {Link::current(), false, ": added", CheckState::done, desktopDetail, codexDetail,
         {Action::addToClaudeDesktop, "Add again", Style::secondary, true}},
        {Link::other(""), true, "", CheckState::problem, noPath, noPath, {Action::addToClaudeDesktop, "Update", Style::primary, true}},
        {Link::other("/Volumes/Velotrine/Velotrine.app/Contents/MacOS/velotrine"), true, "", CheckState::problem, older, older,
         {Action::addToClaudeDesktop, "Update", Style::primary, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop + c.title);
        state().claudeDesktopLink = c.link;
        state().codexLink = c.link;
        state().claudeDesktopInstalled = c.installed;
        state().codexInstalled = c.installed;
        const Model m = model();
        EXPECT_EQ(m.claudeDesktop.title, "Claude Desktop" + c.title);
        EXPECT_EQ(m.codex.title, "Codex" + c.title);
        EXPECT_EQ(m.claudeDesktop.state, c.mark);
        EXPECT_EQ(m.codex.state, c.mark);
        EXPECT_EQ(m.claudeDesktop.detail, c.desktop);
        EXPECT_EQ(m.codex.detail, c.codex);
        EXPECT_EQ(m.claudeDesktop.action, c.desktopButton);
        Model::Button codexButton = c.desktopButton;
        codexButton.action = Action::addToCodex;
        if (codexButton.label == "Add to Claude Desktop") codexButton.label = "Add to Codex";
        EXPECT_EQ(m.codex.action, codexButton);
    }
}

TEST_F(ConnectAIModelTest, ClaudeCodeCardFollowsTheToolAndTheRegistration) {
    const std::string found = "Adds Velotrine for all your projects.";
    const std::string notFound = "The claude command wasn't found. Copy the command and run it in Terminal.";
    struct Case {
        std::optional<std::string> claude;
        Link link;
        bool busy;
        std::string title, detail;
        Model::Button button;
    } cases[] = {
        {std::nullopt, Link::missing(), false, "Claude Code",
         "Not found on this Mac. You can still add it, for when you install it.",
         {Action::copyClaudeCodeCommand, "Copy command", Style::secondary, true}},
        {std::nullopt, Link::current(), false, "Claude Code: added", notFound,
         {Action::copyClaudeCodeCommand, "Copy command", Style::secondary, true}},
        {"/usr/bin/claude", Link::missing(), false, "Claude Code", found,
         {Action::addToClaudeCode, "Add to Claude Code", Style::primary, true}},
        {"/usr/bin/claude", Link::missing(), true, "Claude Code", found,
         {Action::addToClaudeCode, "Adding\u2026", Style::primary, false}},
        {"/usr/bin/claude", Link::current(), false, "Claude Code: added", found,
         {Action::addToClaudeCode, "Add again", Style::secondary, true}},
        {"/usr/bin/claude", Link::other("/old"), false, "Claude Code", "Still points to an older copy of Velotrine. Click Update.",
         {Action::addToClaudeCode, "Update", Style::primary, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + c.button.label);
        state().claudePath = c.claude;
        state().claudeCodeLink = c.link;
        Model::ViewState view;
        view.busy = c.busy;
        const Model m = model(view);
        EXPECT_EQ(m.claudeCode.title, c.title);
        EXPECT_EQ(m.claudeCode.detail, c.detail);
        EXPECT_EQ(m.claudeCode.action, c.button);
    }
}

TEST_F(ConnectAIModelTest, OutsideApplicationsTheMoveComesFirstAndNothingCanBeAdded) {
    state().claudePath = std::nullopt;
    state().helper = HelperCheck::State::Kind::needsApproval;
    Model::Facts dmg{false, "the disk image", false, "https://example.com/velotrine/mac"};
    Model m = model({}, dmg);
    ASSERT_TRUE(m.box);
    EXPECT_EQ(m.box->kind, Model::Box::Kind::move);
    EXPECT_TRUE(m.box->warning);
    EXPECT_EQ(m.box->title, "Move Velotrine to Applications first");
    EXPECT_EQ(m.box->detail, "Your AI app remembers where Velotrine is. Right now it's in the disk image, which can go away. "
                             "Velotrine reopens from Applications by itself.");
    EXPECT_EQ(m.box->buttons, (std::vector<Model::Button>{{Action::moveToApplications, "Move to Applications", Style::primary, true}}));
    for (const Model::Card* card : {&m.claudeDesktop, &m.claudeCode, &m.codex}) EXPECT_FALSE(card->action.enabled) << card->title;

    state().moveError = "Couldn't copy Velotrine: no space left.";
    EXPECT_EQ(model({}, dmg).box->detail, "Couldn't copy Velotrine: no space left.");
}

TEST(ConnectAIModelDemoTest, ADemoStateIsNeverHeldBackByItsPlace) {
    auto demo = AppState::makeDemo();
    const Model m = Model::of(*demo, {}, {false, "the disk image", false, ""}, "");
    EXPECT_FALSE(m.box); // the demo's helper is ready
    for (const Model::Card* card : {&m.claudeDesktop, &m.claudeCode, &m.codex}) EXPECT_TRUE(card->action.enabled) << card->title;
}

TEST_F(ConnectAIModelTest, HelperBoxFollowsTheHelper) {
    using Kind = Model::Box::Kind;
    const std::vector<Model::Button> check{{Action::checkHelper, "Check", Style::primary, true},
                                           {Action::openPrivacySettings, "Open Privacy & Security", Style::secondary, true}};
    std::vector<Model::Button> again = check;
    again[0].label = "Check again";
    std::vector<Model::Button> checking = check;
    checking[0] = {Action::checkHelper, "Checking\u2026", Style::primary, false};
    struct Case {
        HelperCheck::State helper;
        bool helperChecking;
        bool warning;
        std::string title, detailStart;
        std::vector<Model::Button> buttons;
    } cases[] = {
        {HelperCheck::State::Kind::needsApproval, false, false, "One more macOS check",
         "Your AI app starts a small helper inside Velotrine called \u201cvelotrine\u201d", check},
        {HelperCheck::State::Kind::needsApproval, true, false, "One more macOS check", "Your AI app", checking},
        {HelperCheck::State::Kind::blocked, false, true, "macOS is holding back \u201cvelotrine\u201d",
         "Open Privacy & Security, scroll down to \u201cvelotrine\u201d was blocked", again},
        {HelperCheck::State::failed("It answered \u201cnope\u201d."), false, true, "The \u201cvelotrine\u201d helper didn't start",
         "It answered \u201cnope\u201d.", again},
        {HelperCheck::State::Kind::missing, false, true, "Part of Velotrine is missing",
         "The \u201cvelotrine\u201d helper isn't inside the app any more (it may have been moved to the Trash from a macOS "
         "dialog). Download Velotrine again from example.com/velotrine/mac and replace this copy.",
         {{Action::openDownloadPage, "Open the download page", Style::primary, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        state().helper = c.helper;
        state().helperChecking = c.helperChecking;
        const Model m = model();
        ASSERT_TRUE(m.box);
        EXPECT_EQ(m.box->kind, Kind::helper);
        EXPECT_EQ(m.box->warning, c.warning);
        EXPECT_EQ(m.box->title, c.title);
        EXPECT_EQ(m.box->detail.substr(0, c.detailStart.size()), c.detailStart);
        EXPECT_EQ(m.box->buttons, c.buttons);
    }
    state().helper = HelperCheck::State::Kind::ready;
    EXPECT_FALSE(model().box);
}

TEST_F(ConnectAIModelTest, RestartOffersItselfOnlyAfterASuccessfulEditWhileClaudeRuns) {
    const Model::Message good{true, "Added."};
    const Model::Message bad{false, "Couldn't."};
    struct Case {
        Link link;
        std::optional<Model::Message> message;
        bool running;
        bool restarting;
        std::optional<Model::Button> restart;
    } cases[] = {
        {Link::current(), good, true, false, Model::Button{Action::restartClaudeDesktop, "Restart Claude Desktop", Style::secondary, true}},
        {Link::current(), good, true, true, Model::Button{Action::restartClaudeDesktop, "Restarting\u2026", Style::secondary, false}},
        {Link::current(), good, false, false, std::nullopt},
        {Link::current(), bad, true, false, std::nullopt},
        {Link::current(), std::nullopt, true, false, std::nullopt},
        {Link::other("/old"), good, true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        state().claudeDesktopLink = c.link;
        Model::ViewState view;
        view.desktopMsg = c.message;
        view.restarting = c.restarting;
        Model::Facts facts = placed();
        facts.claudeDesktopRunning = c.running;
        const Model m = model(view, facts);
        EXPECT_EQ(m.restart, c.restart);
        EXPECT_EQ(m.claudeDesktop.message, c.message);
    }
}

TEST_F(ConnectAIModelTest, CodexOffersThePasteByHandSetupUntilItIsAdded) {
    struct Case {
        Link link;
        bool open;
        bool snippet, opener;
    } cases[] = {
        {Link::missing(), false, false, true},
        {Link::other("/old"), false, false, true},
        {Link::current(), false, false, false},
        {Link::current(), true, true, false},
        {Link::missing(), true, true, false},
    };
    for (const auto& c : cases) {
        state().codexLink = c.link;
        Model::ViewState view;
        view.showCodexSnippet = c.open;
        const Model m = model(view);
        EXPECT_EQ(m.codexSnippet.has_value(), c.snippet);
        if (c.snippet) {
            EXPECT_EQ(*m.codexSnippet, "[mcp_servers.velotrine]");
        }
        ASSERT_EQ(m.codexOpener.has_value(), c.opener);
        if (c.opener) {
            EXPECT_EQ(m.codexOpener->label, "Show the setup to paste by hand");
        }
    }
}

} // namespace
} // namespace velotrine
