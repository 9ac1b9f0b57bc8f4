// The fifth page of the setup window: connecting this copy's helper to Claude Desktop, Claude
// Code and Codex, under the request to move the app first or the state of the helper's approval.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "connect/AIConnect.h"
#include "ui/pages/ConnectAIModel.h"
#include "ui/pages/KeyedSlot.h"
#include "ui/pages/Page.h"

namespace velotrine {

class AIRow;
class NoticeBox;
class SnippetBox;
class StepHeader;
class StyledButton;

class ConnectAIStep final : public Page {
    Q_OBJECT
public:
    static constexpr int cardSpacing = 12;

    // What the page does to other apps and the system; `standard()` acts on this desktop. The two
    // slow ones (the Claude Code registration and the Claude Desktop restart) run off the main thread.
    struct Actions {
        std::function<AIConnect::Result()> addToClaudeDesktop;
        std::function<bool()> claudeDesktopRunning;
        std::function<bool()> restartClaudeDesktop;
        std::function<AIConnect::Result(const std::string& claude)> addToClaudeCode;
        std::function<std::string()> claudeCodeCommand;
        std::function<AIConnect::Result()> addToCodex;
        std::function<std::string()> codexSnippet;
        std::function<void(const std::string& text)> copy;
        std::function<void(const std::string& address)> openAddress;
        std::function<std::string()> locationName;
        std::function<std::string()> downloadPage;
        static Actions standard();
    };

    explicit ConnectAIStep(AppState& state, Actions actions = Actions::standard(), QWidget* parent = nullptr);

    void refresh() override;

    // What the page shows now.
    const ConnectAIModel& model() const { return model_; }
    const ConnectAIModel::ViewState& viewState() const { return view_; }

    // The box above the cards; none while nothing is to be said.
    NoticeBox* box() const;
    StyledButton* boxButton(int index) const;
    AIRow& claudeDesktop() const { return *desktop_; }
    AIRow& claudeCode() const { return *code_; }
    AIRow& codex() const { return *codex_; }
    StyledButton& restartButton() const { return *restart_; }
    SnippetBox& codexSnippet() const { return *snippet_; }
    StyledButton& codexOpener() const { return *opener_; }

private:
    // Two boxes of the same shape differ only in texts and button states, which change in place.
    using BoxShape = std::tuple<ConnectAIModel::Box::Kind, bool, std::string, std::vector<ConnectAIModel::Action>>;
    static BoxShape shapeOf(const ConnectAIModel::Box& box);
    NoticeBox* makeBox(const ConnectAIModel::Box& box);
    void showBox(const std::optional<ConnectAIModel::Box>& box);
    void run(ConnectAIModel::Action action);
    void addToClaudeDesktop();
    void restartClaudeDesktop();
    void addToClaudeCode();
    void addToCodex();
    // Runs `work` off the main thread and `done` with its result back on it, unless the page is gone.
    template <typename Result>
    void offMain(std::function<Result()> work, std::function<void(Result)> done);

    Actions actions_;
    ConnectAIModel::ViewState view_;
    ConnectAIModel model_;
    KeyedSlot<BoxShape>* boxSlot_;
    QList<StyledButton*> boxButtons_;
    StyledButton* restart_ = nullptr;
    SnippetBox* snippet_ = nullptr;
    StyledButton* opener_ = nullptr;
    AIRow* desktop_ = nullptr;
    AIRow* code_ = nullptr;
    AIRow* codex_ = nullptr;
    std::shared_ptr<ConnectAIStep*> alive_ = std::make_shared<ConnectAIStep*>(this);
};

} // namespace velotrine
