// What the AI connection page shows for a state: the box above the cards, and the three AI-app
// cards with their marks, texts, buttons and messages. Plain data, so tables can check it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/CheckState.h"
#include "connect/AIConnect.h"

namespace velotrine {

struct ConnectAIModel {
    // The last result of a card's action, shown under it (green when ok, amber otherwise).
    struct Message {
        bool ok = false;
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };

    // What one showing of the page remembers; empty each time the page comes into view.
    struct ViewState {
        std::optional<Message> codeMsg;
        std::optional<Message> desktopMsg;
        std::optional<Message> codexMsg;
        bool busy = false;       // the Claude Code registration runs
        bool restarting = false; // Claude Desktop is being restarted
        bool showCodexSnippet = false;
    };

    // What the page learns from the system as it draws.
    struct Facts {
        bool inApplications = true;
        std::string locationName;
        bool claudeDesktopRunning = false;
        std::string downloadPage;
    };

    // What a button does when clicked.
    enum class Action {
        moveToApplications,
        checkHelper,
        openPrivacySettings,
        openDownloadPage,
        addToClaudeDesktop,
        restartClaudeDesktop,
        addToClaudeCode,
        copyClaudeCodeCommand,
        addToCodex,
        showCodexSnippet,
        copyCodexSnippet,
    };
    enum class Style { primary, secondary, link };

    struct Button {
        Action action;
        std::string label;
        Style style = Style::primary;
        bool enabled = true;
        friend bool operator==(const Button&, const Button&) = default;
    };

    // The notice above the cards: the request to move the app first, or the helper's state.
    struct Box {
        enum class Kind { move, helper };
        Kind kind;
        bool warning = true;
        std::string title;
        std::string detail;
        std::vector<Button> buttons;
        friend bool operator==(const Box&, const Box&) = default;
    };

    struct Card {
        std::string title;
        CheckState state = CheckState::waiting;
        std::string detail;
        Button action;
        std::optional<Message> message;
        friend bool operator==(const Card&, const Card&) = default;
    };

    std::optional<Box> box;
    Card claudeDesktop;
    Card claudeCode;
    Card codex;
    // Under the Claude Desktop card's main line, after a successful edit while it runs.
    std::optional<Button> restart;
    // Under the Codex card's main line: the text to paste by hand with its copy button, or the
    // button that shows it; at most one of the two.
    std::optional<std::string> codexSnippet;
    std::optional<Button> codexOpener;

    static ConnectAIModel of(const AppState& state, const ViewState& view, const Facts& facts, const std::string& codexSnippet);

    // A link's mark: current done, missing waiting, elsewhere a problem.
    static CheckState checkState(const AIConnect::Link& link);
    // The card's title, with ": added" for an entry of this copy.
    static std::string title(const std::string& app, const AIConnect::Link& link);
    static std::string detail(const AIConnect::Link& link, bool installed, const std::string& ownDetail);
    // The add button of a card for `app` ("Claude Desktop", "Claude Code", "Codex").
    static Button addButton(Action action, const std::string& app, const AIConnect::Link& link, bool enabled);
    // The move request while the app is outside Applications (never for a demo), else the helper's box.
    static std::optional<Box> boxFor(const AppState& state, const Facts& facts);
    // The helper's approval state as a box; none while the helper is ready.
    static std::optional<Box> helperApproval(const AppState& state, const Facts& facts);
    // An address without its scheme: "example.com/mac".
    static std::string withoutScheme(const std::string& address);
    // The sentence added to a successful Claude Desktop edit.
    static std::string desktopFollowUp(bool running);
};

} // namespace velotrine
