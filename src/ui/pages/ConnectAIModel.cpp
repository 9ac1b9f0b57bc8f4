// The page's words and rules; the widget only draws what comes out of here.
#include "ui/pages/ConnectAIModel.h"

namespace velotrine {

namespace {

using Action = ConnectAIModel::Action;
using Button = ConnectAIModel::Button;
using Style = ConnectAIModel::Style;
using Box = ConnectAIModel::Box;

constexpr const char* desktopDetail =
    "Adds Velotrine to Claude's settings. Your other settings stay as they are, and a backup is kept.";
constexpr const char* codeDetail = "Adds Velotrine for all your projects.";
constexpr const char* codeNotFoundDetail = "The claude command wasn't found. Copy the command and run it in Terminal.";
constexpr const char* codexDetail = "Adds Velotrine to Codex's settings file (~/.codex/config.toml). A backup is kept.";

std::vector<Button> checkButtons(const AppState& state) {
    const bool checking = state.helperChecking();
    std::string label = checking ? "Checking\u2026"
                        : state.helper().kind() == HelperCheck::State::Kind::needsApproval ? "Check"
                                                                                           : "Check again";
    return {{Action::checkHelper, label, Style::primary, !checking},
            {Action::openPrivacySettings, "Open Privacy & Security", Style::secondary, true}};
}

} // namespace

std::optional<Box> ConnectAIModel::helperApproval(const AppState& state, const Facts& facts) {
    const HelperCheck::State& helper = state.helper();
    switch (helper.kind()) {
    case HelperCheck::State::Kind::ready: return std::nullopt;
    case HelperCheck::State::Kind::needsApproval:
        return Box{Box::Kind::helper, false, "One more macOS check",
                   "Your AI app starts a small helper inside Velotrine called \u201cvelotrine\u201d, and macOS checks it "
                   "separately the first time. Click Check now. If macOS says \u201cvelotrine\u201d Not Opened, click Done "
                   "(not Move to Trash), then Open Privacy & Security and click Open Anyway.",
                   checkButtons(state)};
    case HelperCheck::State::Kind::blocked:
        return Box{Box::Kind::helper, true, "macOS is holding back \u201cvelotrine\u201d",
                   "Open Privacy & Security, scroll down to \u201cvelotrine\u201d was blocked, click Open Anyway and confirm "
                   "with your password. Then click Check again and choose Open if macOS asks.",
                   checkButtons(state)};
    case HelperCheck::State::Kind::failed:
        return Box{Box::Kind::helper, true, "The \u201cvelotrine\u201d helper didn't start", helper.message(), checkButtons(state)};
    case HelperCheck::State::Kind::missing:
        return Box{Box::Kind::helper, true, "Part of Velotrine is missing",
                   "The \u201cvelotrine\u201d helper isn't inside the app any more (it may have been moved to the Trash from a "
                   "macOS dialog). Download Velotrine again from " +
                       withoutScheme(facts.downloadPage) + " and replace this copy.",
                   {{Action::openDownloadPage, "Open the download page", Style::primary, true}}};
    }
    return std::nullopt;
}

CheckState ConnectAIModel::checkState(const AIConnect::Link& link) {
    switch (link.kind()) {
    case AIConnect::Link::Kind::current: return CheckState::done;
    case AIConnect::Link::Kind::missing: return CheckState::waiting;
    case AIConnect::Link::Kind::other: return CheckState::problem;
    }
    return CheckState::waiting;
}

std::string ConnectAIModel::title(const std::string& app, const AIConnect::Link& link) {
    return link.kind() == AIConnect::Link::Kind::current ? app + ": added" : app;
}

std::string ConnectAIModel::detail(const AIConnect::Link& link, bool installed, const std::string& ownDetail) {
    switch (link.kind()) {
    case AIConnect::Link::Kind::current: return ownDetail;
    case AIConnect::Link::Kind::missing:
        return installed ? ownDetail : "Not found on this Mac. You can still add it, for when you install it.";
    case AIConnect::Link::Kind::other:
        return link.command().empty() ? "Velotrine is listed, but without a path. Click Update."
                                      : "Still points to an older copy of Velotrine. Click Update.";
    }
    return ownDetail;
}

Button ConnectAIModel::addButton(Action action, const std::string& app, const AIConnect::Link& link, bool enabled) {
    switch (link.kind()) {
    case AIConnect::Link::Kind::current: return {action, "Add again", Style::secondary, enabled};
    case AIConnect::Link::Kind::other: return {action, "Update", Style::primary, enabled};
    case AIConnect::Link::Kind::missing: break;
    }
    return {action, "Add to " + app, Style::primary, enabled};
}

std::optional<Box> ConnectAIModel::boxFor(const AppState& state, const Facts& facts) {
    if (facts.inApplications || state.demo()) return helperApproval(state, facts);
    std::string detail = state.moveError().value_or("Your AI app remembers where Velotrine is. Right now it's in " +
                                                    facts.locationName +
                                                    ", which can go away. Velotrine reopens from Applications by itself.");
    return Box{Box::Kind::move, true, "Move Velotrine to Applications first", std::move(detail),
               {{Action::moveToApplications, "Move to Applications", Style::primary, true}}};
}

std::string ConnectAIModel::withoutScheme(const std::string& address) {
    const auto scheme = address.find("://");
    return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

std::string ConnectAIModel::desktopFollowUp(bool running) {
    return running ? " Restart Claude Desktop to load it." : " It loads the next time you open Claude Desktop.";
}

ConnectAIModel ConnectAIModel::of(const AppState& state, const ViewState& view, const Facts& facts, const std::string& snippet) {
    // Adding from a copy that may go away would leave the AI apps pointing at nothing.
    const bool placed = facts.inApplications || state.demo();
    ConnectAIModel model;
    model.box = boxFor(state, facts);

    const AIConnect::Link& desktop = state.claudeDesktopLink();
    model.claudeDesktop = {title("Claude Desktop", desktop), checkState(desktop),
                           detail(desktop, state.claudeDesktopInstalled(), desktopDetail),
                           addButton(Action::addToClaudeDesktop, "Claude Desktop", desktop, placed), view.desktopMsg};
    if (state.claudeDesktopAdded() && facts.claudeDesktopRunning && view.desktopMsg && view.desktopMsg->ok)
        model.restart = Button{Action::restartClaudeDesktop, view.restarting ? "Restarting\u2026" : "Restart Claude Desktop",
                               Style::secondary, !view.restarting};

    const AIConnect::Link& code = state.claudeCodeLink();
    const bool claudeFound = state.claudePath().has_value();
    Button codeAction = claudeFound ? addButton(Action::addToClaudeCode, "Claude Code", code, placed && !view.busy)
                                    : Button{Action::copyClaudeCodeCommand, "Copy command", Style::secondary, placed};
    if (claudeFound && view.busy) codeAction.label = "Adding\u2026";
    model.claudeCode = {title("Claude Code", code), checkState(code),
                        detail(code, claudeFound, claudeFound ? codeDetail : codeNotFoundDetail), codeAction, view.codeMsg};

    const AIConnect::Link& codex = state.codexLink();
    model.codex = {title("Codex", codex), checkState(codex), detail(codex, state.codexInstalled(), codexDetail),
                   addButton(Action::addToCodex, "Codex", codex, placed), view.codexMsg};
    if (view.showCodexSnippet)
        model.codexSnippet = snippet;
    else if (!state.codexAdded())
        model.codexOpener = Button{Action::showCodexSnippet, "Show the setup to paste by hand", Style::link, true};
    return model;
}

} // namespace velotrine
