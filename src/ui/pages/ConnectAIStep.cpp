// Page-local results live in the view state and start empty with each showing of the page;
// everything else is read from the app state on every change and shown in the widgets made here.
#include "ui/pages/ConnectAIStep.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppServices.h"
#include "connect/AIApps.h"
#include "connect/ClaudeCodeRegistration.h"
#include "connect/ClaudeDesktopSettings.h"
#include "connect/CodexSettings.h"
#include "engine/AppInfo.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/NoticeBox.h"
#include "ui/components/StepHeader.h"
#include "ui/components/StyledButton.h"
#include "ui/pages/AIRow.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/SnippetBox.h"
#include "util/MainQueue.h"

namespace velotrine {

namespace {

using Action = ConnectAIModel::Action;

using PageParts::text;

} // namespace

ConnectAIStep::Actions ConnectAIStep::Actions::standard() {
    Actions actions;
    actions.addToClaudeDesktop = [] { return AIConnect::addToClaudeDesktop(); };
    actions.claudeDesktopRunning = [] { return AIConnect::claudeDesktopRunning(); };
    actions.restartClaudeDesktop = [] { return AIConnect::restartClaudeDesktop(); };
    actions.addToClaudeCode = [](const std::string& claude) { return AIConnect::addToClaudeCode(claude); };
    actions.claudeCodeCommand = [] { return AIConnect::claudeCodeCommand(); };
    actions.addToCodex = [] { return AIConnect::addToCodex(); };
    actions.codexSnippet = [] { return AIConnect::codexSnippet(); };
    actions.copy = [](const std::string& text) { AIConnect::copy(text); };
    actions.openAddress = [](const std::string& address) { QDesktopServices::openUrl(QUrl(text(address))); };
    actions.locationName = [] { return AppInfo::locationName(); };
    actions.downloadPage = [] { return AppInfo::downloadPage(); };
    return actions;
}

ConnectAIStep::ConnectAIStep(AppState& state, Actions actions, QWidget* parent)
    : Page(state, parent), actions_(std::move(actions)), boxSlot_(new KeyedSlot<BoxShape>()) {
    // The first model, drawn before the widgets exist so that they start from it.
    refresh();
    restart_ = new StyledButton(QStringLiteral("Restart Claude Desktop"), SecondaryButton{});
    snippet_ = new SnippetBox(text(actions_.codexSnippet()));
    opener_ = new StyledButton(QStringLiteral("Show the setup to paste by hand"), LinkButton{});

    auto* desktopExtra = new QWidget();
    PageParts::column(desktopExtra, 0)->addWidget(restart_, 0, Qt::AlignLeft);
    auto* codexExtra = new QWidget();
    auto* codexColumn = new QVBoxLayout(codexExtra);
    codexColumn->setContentsMargins(0, 0, 0, 0);
    codexColumn->addWidget(snippet_);
    codexColumn->addWidget(opener_, 0, Qt::AlignLeft);

    desktop_ = new AIRow(model_.claudeDesktop, desktopExtra);
    code_ = new AIRow(model_.claudeCode);
    codex_ = new AIRow(model_.codex, codexExtra);

    column()->addWidget(new StepHeader(QStringLiteral("Step 5 of 6"), QStringLiteral("Connect your AI"),
                                   QStringLiteral("Add Velotrine to the AI apps you use. You can add more later.")));
    column()->addWidget(boxSlot_);
    auto* cards = new QVBoxLayout;
    cards->setSpacing(cardSpacing);
    cards->addWidget(desktop_);
    cards->addWidget(code_);
    cards->addWidget(codex_);
    column()->addLayout(cards);
    column()->addStretch(1); // room the window gives beyond the page stays under it

    connect(&desktop_->button(), &QAbstractButton::clicked, this, [this] { run(model_.claudeDesktop.action.action); });
    connect(&code_->button(), &QAbstractButton::clicked, this, [this] { run(model_.claudeCode.action.action); });
    connect(&codex_->button(), &QAbstractButton::clicked, this, [this] { run(model_.codex.action.action); });
    connect(restart_, &QAbstractButton::clicked, this, [this] { run(Action::restartClaudeDesktop); });
    connect(&snippet_->copyButton(), &QAbstractButton::clicked, this, [this] { run(Action::copyCodexSnippet); });
    connect(opener_, &QAbstractButton::clicked, this, [this] { run(Action::showCodexSnippet); });

    follow();
}

NoticeBox* ConnectAIStep::box() const { return static_cast<NoticeBox*>(boxSlot_->held()); }

StyledButton* ConnectAIStep::boxButton(int index) const {
    return index >= 0 && index < boxButtons_.size() ? boxButtons_[index] : nullptr;
}

void ConnectAIStep::refresh() {
    ConnectAIModel::Facts facts;
    facts.inApplications = state().services().isInApplications();
    facts.locationName = facts.inApplications ? std::string() : actions_.locationName();
    // Reading the bundle's settings, and asking the system which apps run, are only worth it
    // where the answer shows.
    if (state().helper().kind() == HelperCheck::State::Kind::missing) facts.downloadPage = actions_.downloadPage();
    facts.claudeDesktopRunning = view_.desktopMsg && view_.desktopMsg->ok && state().claudeDesktopAdded() &&
                                 actions_.claudeDesktopRunning();
    const std::string snippet = view_.showCodexSnippet ? actions_.codexSnippet() : std::string();
    model_ = ConnectAIModel::of(state(), view_, facts, snippet);
    if (!desktop_) return; // still being made

    showBox(model_.box);
    desktop_->set(model_.claudeDesktop);
    code_->set(model_.claudeCode);
    codex_->set(model_.codex);
    if (model_.restart) AIRow::setButton(*restart_, *model_.restart);
    restart_->setVisible(model_.restart.has_value());
    if (model_.codexSnippet) snippet_->setSnippet(text(*model_.codexSnippet));
    snippet_->setVisible(model_.codexSnippet.has_value());
    opener_->setVisible(model_.codexOpener.has_value());
    // An extra with nothing in it takes no line of its card either.
    restart_->parentWidget()->setVisible(model_.restart.has_value());
    snippet_->parentWidget()->setVisible(model_.codexSnippet || model_.codexOpener);
}

ConnectAIStep::BoxShape ConnectAIStep::shapeOf(const ConnectAIModel::Box& box) {
    std::vector<Action> actions;
    for (const ConnectAIModel::Button& button : box.buttons) actions.push_back(button.action);
    return {box.kind, box.warning, box.title, actions};
}

NoticeBox* ConnectAIStep::makeBox(const ConnectAIModel::Box& box) {
    boxButtons_.clear();
    QList<QWidget*> buttons;
    for (std::size_t i = 0; i < box.buttons.size(); ++i) {
        const ConnectAIModel::Button& model = box.buttons[i];
        auto* button = new StyledButton(text(model.label), AIRow::styleOf(model.style));
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            if (model_.box && i < model_.box->buttons.size()) run(model_.box->buttons[i].action);
        });
        boxButtons_.push_back(button);
        buttons.push_back(button);
    }
    return new NoticeBox(text(box.title), text(box.detail), buttons, NoticeBox::Options{box.warning, true});
}

void ConnectAIStep::showBox(const std::optional<ConnectAIModel::Box>& box) {
    if (!box) {
        boxSlot_->clear();
        boxButtons_.clear();
        return;
    }
    auto* shown = static_cast<NoticeBox*>(boxSlot_->show(shapeOf(*box), [&] { return makeBox(*box); }));
    shown->setTexts(text(box->title), text(box->detail));
    for (std::size_t i = 0; i < box->buttons.size(); ++i) AIRow::setButton(*boxButtons_[static_cast<int>(i)], box->buttons[i]);
}

void ConnectAIStep::run(Action action) {
    switch (action) {
    case Action::moveToApplications: state().perform(Fix::moveToApplications); return;
    case Action::checkHelper: state().runHelperCheck(); return;
    case Action::openPrivacySettings: state().services().openSettings(HelperCheck::privacySettingsURL); return;
    case Action::openDownloadPage: actions_.openAddress(actions_.downloadPage()); return;
    case Action::addToClaudeDesktop: addToClaudeDesktop(); return;
    case Action::restartClaudeDesktop: restartClaudeDesktop(); return;
    case Action::addToClaudeCode: addToClaudeCode(); return;
    case Action::copyClaudeCodeCommand:
        actions_.copy(actions_.claudeCodeCommand());
        view_.codeMsg = ConnectAIModel::Message{true, "Copied. Paste it into Terminal and press Return."};
        refresh();
        return;
    case Action::addToCodex: addToCodex(); return;
    case Action::showCodexSnippet:
        view_.showCodexSnippet = true;
        refresh();
        return;
    case Action::copyCodexSnippet: actions_.copy(actions_.codexSnippet()); return;
    }
}

void ConnectAIStep::addToClaudeDesktop() {
    AIConnect::Result result = actions_.addToClaudeDesktop();
    if (result.ok) result.message += ConnectAIModel::desktopFollowUp(actions_.claudeDesktopRunning());
    view_.desktopMsg = ConnectAIModel::Message{result.ok, result.message};
    state().refreshLinks();
    refresh();
}

void ConnectAIStep::restartClaudeDesktop() {
    if (view_.restarting) return;
    view_.restarting = true;
    refresh();
    offMain<bool>(actions_.restartClaudeDesktop, [this](bool restarted) {
        view_.restarting = false;
        view_.desktopMsg = restarted ? ConnectAIModel::Message{true, "Claude Desktop restarted with Velotrine."}
                                     : ConnectAIModel::Message{false, "Claude Desktop didn't quit. Quit it yourself (Claude "
                                                                      "\u203a Quit) and open it again."};
        refresh();
    });
}

void ConnectAIStep::addToClaudeCode() {
    // The path as the page showed it when the owner clicked.
    const std::optional<std::string> claude = state().claudePath();
    if (view_.busy || !claude) return;
    view_.busy = true;
    refresh();
    offMain<AIConnect::Result>([add = actions_.addToClaudeCode, claude = *claude] { return add(claude); },
                               [this](AIConnect::Result result) {
                                   view_.codeMsg = ConnectAIModel::Message{result.ok, result.message};
                                   view_.busy = false;
                                   state().refreshLinks();
                                   refresh();
                               });
}

void ConnectAIStep::addToCodex() {
    const AIConnect::Result result = actions_.addToCodex();
    view_.codexMsg = ConnectAIModel::Message{result.ok, result.message};
    if (!result.ok) view_.showCodexSnippet = true;
    state().refreshLinks();
    refresh();
}

template <typename Result>
void ConnectAIStep::offMain(std::function<Result()> work, std::function<void(Result)> done) {
    const std::weak_ptr<ConnectAIStep*> alive = alive_;
    MainQueue* main = state().services().main;
    state().services().background([work = std::move(work), done = std::move(done), alive, main] {
        Result result = work();
        main->post([alive, done, result] {
            if (alive.lock()) done(result);
        });
    });
}

} // namespace velotrine
