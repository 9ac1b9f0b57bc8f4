// The AI connection page as it draws and acts: its cards and box where the layout puts them, the
// editors run from its buttons into a scratch home, the slow actions finishing on the main
// thread, and its widgets kept while the state changes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "FakedStates.h"
#include "UiTest.h"
#include "connect/ClaudeCodeRegistration.h"
#include "connect/ClaudeDesktopSettings.h"
#include "connect/CodexSettings.h"
#include "connect/ScratchHome.h"
#include "ui/design/Brand.h"
#include "ui/components/Card.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/CheckRow.h"
#include "ui/components/NoticeBox.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/AIRow.h"
#include "ui/pages/ConnectAIStep.h"
#include "ui/pages/SelectableText.h"
#include "ui/pages/SnippetBox.h"

namespace velotrine {
namespace {

using testing::near;
using testing::pixel;

// The page column of the setup window: its content width less the margins on either side.
constexpr int pageWidth = 880 - 236 - 1 - 2 * 40;
// The window may give a page more height than it needs; that room must stay under it.
constexpr int extraRoom = 200;

class ConnectAIStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureApplication();
        actions.claudeDesktopRunning = [this] { return claudeRunning; };
        actions.restartClaudeDesktop = [this] { return restarts; };
        actions.addToClaudeCode = [this](const std::string& claude) {
            registeredWith.push_back(claude);
            return AIConnect::Result{true, "Added to Claude Code."};
        };
        actions.copy = [this](const std::string& text) { copied.push_back(text); };
        actions.openAddress = [this](const std::string& address) { opened.push_back(address); };
        actions.locationName = [] { return std::string("the disk image"); };
        actions.downloadPage = [] { return std::string("https://example.com/velotrine/mac"); };
    }

    struct Shown {
        explicit Shown(ConnectAIStep& page) : page(page) { refresh(); }
        void refresh() {
            const int height = page.layout()->totalHeightForWidth(pageWidth);
            image = testing::render(page, QSize(pageWidth, (height > 0 ? height : page.sizeHint().height()) + extraRoom));
        }
        // Where a child lies on the page.
        QRect at(const QWidget& child) const { return QRect(child.mapTo(&page, QPoint()), child.size()); }
        ConnectAIStep& page;
        QImage image;
    };

    ScratchHome home;
    testing::FakeApp app;
    AppState& state() { return app.state(); }
    ConnectAIStep::Actions actions = ConnectAIStep::Actions::standard();
    bool claudeRunning = false;
    bool restarts = true;
    std::vector<std::string> registeredWith, copied, opened;
};

// The card that holds a row's content.
const Card& cardOf(const AIRow& row) { return *row.findChild<Card*>(); }

TEST_F(ConnectAIStepTest, CardsDrawTheirMarksAndButtonsWhereTheLayoutPutsThem) {
    state().claudeDesktopLink = AIConnect::Link::missing();
    state().claudePath = "/usr/local/bin/claude";
    state().claudeCodeLink = AIConnect::Link::current();
    state().codexLink = AIConnect::Link::other("/old/velotrine");
    ConnectAIStep page(state(), actions);
    Shown shown(page);

    const QRect desktop = shown.at(cardOf(page.claudeDesktop()));
    const QRect code = shown.at(cardOf(page.claudeCode()));
    const QRect codex = shown.at(cardOf(page.codex()));
    EXPECT_EQ(desktop.width(), pageWidth);
    // Without a restart button or a message the card is its main line and the margin around it.
    EXPECT_EQ(desktop.height(), shown.at(page.claudeDesktop().status()).height() + 2 * Card::defaultPadding);
    EXPECT_EQ(code.top(), desktop.bottom() + 1 + ConnectAIStep::cardSpacing);
    EXPECT_EQ(codex.top(), code.bottom() + 1 + ConnectAIStep::cardSpacing);
    // White inside, a line-coloured border on the edge.
    EXPECT_TRUE(near(pixel(shown.image, desktop.topLeft() + QPointF(Card::cornerRadius, 8)), Brand::white, 0));
    EXPECT_TRUE(near(pixel(shown.image, QPointF(desktop.left() + 0.5, desktop.center().y())), Brand::line, 8));

    struct Case {
        const AIRow& row;
        QColor disc; // inside the mark, above its symbol
        QColor buttonFill;
        QString label;
    } cases[] = {
        {page.claudeDesktop(), Brand::white, Brand::ultramarine, "Add to Claude Desktop"},
        {page.claudeCode(), Brand::green, Brand::white, "Add again"},
        {page.codex(), Brand::amber, Brand::ultramarine, "Update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        const QRect card = shown.at(cardOf(c.row));
        const QRect icon = shown.at(c.row.status().icon());
        const QRect button = shown.at(c.row.button());
        EXPECT_EQ(icon.left(), card.left() + Card::defaultPadding);
        EXPECT_EQ(shown.at(c.row.status()).top(), card.top() + Card::defaultPadding);
        EXPECT_EQ(button.right(), card.right() - Card::defaultPadding);
        EXPECT_NEAR(button.center().y(), shown.at(c.row.status()).center().y(), 1);
        EXPECT_EQ(c.row.button().text(), c.label);
        // A disc is sampled above its white symbol, the waiting ring in its white middle.
        const double discY = c.disc == Brand::white ? CheckIcon::side / 2 : 2.5;
        const QPointF discPoint = icon.topLeft() + QPointF(CheckIcon::side / 2, discY);
        EXPECT_TRUE(near(pixel(shown.image, discPoint), c.disc, 4)) << testing::name(pixel(shown.image, discPoint));
        const QPointF fillPoint = button.topLeft() + QPointF(6, button.height() / 2.0);
        EXPECT_TRUE(near(pixel(shown.image, fillPoint), c.buttonFill, 2)) << testing::name(pixel(shown.image, fillPoint));
        EXPECT_FALSE(c.row.showsMessage());
    }
    EXPECT_EQ(page.claudeCode().status().title().text(), "Claude Code: added");
    EXPECT_EQ(page.codex().status().detail().text(), "Still points to an older copy of Velotrine. Click Update.");
    EXPECT_FALSE(page.box()); // the helper is ready
    EXPECT_TRUE(page.codexOpener().isVisibleTo(&page));
    EXPECT_FALSE(page.restartButton().isVisibleTo(&page));
}

TEST_F(ConnectAIStepTest, ClaudeDesktopEditWritesTheSettingsAndOffersARestartWhileClaudeRuns) {
    ConnectAIStep page(state(), actions);
    page.claudeDesktop().button().click();
    // Written into the scratch home, and read back as this copy's entry.
    EXPECT_EQ(AIConnect::claudeDesktopLink(), AIConnect::Link::current());
    const std::string message = page.claudeDesktop().message().text().toStdString();
    EXPECT_TRUE(message.ends_with(". It loads the next time you open Claude Desktop.")) << message;
    EXPECT_EQ(page.claudeDesktop().message().colour(), Brand::green);
    EXPECT_EQ(page.claudeDesktop().status().title().text(), "Claude Desktop: added");
    EXPECT_EQ(page.claudeDesktop().button().text(), "Add again");
    EXPECT_FALSE(page.restartButton().isVisibleTo(&page));

    claudeRunning = true;
    page.claudeDesktop().button().click();
    EXPECT_TRUE(page.claudeDesktop().message().text().endsWith(". Restart Claude Desktop to load it."));
    ASSERT_TRUE(page.restartButton().isVisibleTo(&page));
    EXPECT_EQ(page.restartButton().text(), "Restart Claude Desktop");

    struct Case {
        bool restarted;
        QString message;
        QColor colour;
        bool restartAfter;
    } cases[] = {
        {true, "Claude Desktop restarted with Velotrine.", Brand::green, true},
        {false, "Claude Desktop didn't quit. Quit it yourself (Claude \u203a Quit) and open it again.", Brand::amber, false},
    };
    for (const auto& c : cases) {
        restarts = c.restarted;
        page.restartButton().click();
        // Until the restart returns on the main thread the button waits.
        EXPECT_EQ(page.restartButton().text(), "Restarting\u2026");
        EXPECT_FALSE(page.restartButton().isEnabled());
        app.drain();
        EXPECT_EQ(page.claudeDesktop().message().text(), c.message);
        EXPECT_EQ(page.claudeDesktop().message().colour(), c.colour);
        EXPECT_EQ(page.restartButton().isVisibleTo(&page), c.restartAfter);
    }
}

TEST_F(ConnectAIStepTest, ARefusedCodexEditShowsWhyAndTheSetupToPasteByHand) {
    const std::string owners = "mcp_servers = { velotrine = { command = \"/x\" } }\n";
    home.write(AIConnect::codexConfig(), owners);
    ConnectAIStep page(state(), actions);
    EXPECT_FALSE(page.codexSnippet().isVisibleTo(&page));
    page.codex().button().click();
    EXPECT_EQ(home.read(AIConnect::codexConfig()), owners);
    EXPECT_TRUE(page.codex().message().text().startsWith("Codex's settings file lists its tools in a way"));
    EXPECT_EQ(page.codex().message().colour(), Brand::amber);
    ASSERT_TRUE(page.codexSnippet().isVisibleTo(&page));
    EXPECT_FALSE(page.codexOpener().isVisibleTo(&page));
    EXPECT_EQ(page.codexSnippet().text().text().toStdString(), AIConnect::codexSnippet());
    page.codexSnippet().copyButton().click();
    EXPECT_EQ(copied, std::vector<std::string>{AIConnect::codexSnippet()});

    // A good edit later adds the entry; the box stays open for this showing of the page.
    home.write(AIConnect::codexConfig(), "model = \"o3\"\n");
    page.codex().button().click();
    EXPECT_EQ(AIConnect::codexLink(), AIConnect::Link::current());
    EXPECT_EQ(page.codex().message().colour(), Brand::green);
    EXPECT_TRUE(page.codexSnippet().isVisibleTo(&page));

    Shown shown(page);
    const QRect box = shown.at(page.codexSnippet());
    EXPECT_TRUE(near(pixel(shown.image, box.topLeft() + QPointF(SnippetBox::cornerRadius, 3)), Brand::tint, 1));
}

TEST_F(ConnectAIStepTest, ClaudeCodeRegistersOffTheMainThreadOrCopiesTheCommand) {
    ConnectAIStep page(state(), actions);
    EXPECT_EQ(page.claudeCode().button().text(), "Copy command");
    page.claudeCode().button().click();
    EXPECT_EQ(copied, std::vector<std::string>{AIConnect::claudeCodeCommand()});
    EXPECT_EQ(page.claudeCode().message().text(), "Copied. Paste it into Terminal and press Return.");
    EXPECT_EQ(page.claudeCode().message().colour(), Brand::green);

    state().claudePath = "/home/dana/.local/bin/claude";
    EXPECT_EQ(page.claudeCode().button().text(), "Add to Claude Code");
    page.claudeCode().button().click();
    EXPECT_EQ(registeredWith, std::vector<std::string>{"/home/dana/.local/bin/claude"});
    EXPECT_EQ(page.claudeCode().button().text(), "Adding\u2026");
    EXPECT_FALSE(page.claudeCode().button().isEnabled());
    EXPECT_TRUE(page.codex().button().isEnabled()); // the other cards stay usable
    app.drain();
    EXPECT_EQ(page.claudeCode().message().text(), "Added to Claude Code.");
    EXPECT_TRUE(page.claudeCode().button().isEnabled());
    EXPECT_EQ(page.claudeCode().button().text(), "Add to Claude Code");
}

TEST_F(ConnectAIStepTest, OutsideApplicationsTheMoveNoticeComesFirst) {
    app.inApplications = false;
    app.moveError = "Couldn't copy Velotrine: no space left.";
    ConnectAIStep page(state(), actions);
    ASSERT_TRUE(page.box());
    EXPECT_EQ(page.box()->title().text(), "Move Velotrine to Applications first");
    EXPECT_TRUE(page.box()->detail().text().contains("Right now it's in the disk image, which can go away."));
    for (AIRow* row : {&page.claudeDesktop(), &page.claudeCode(), &page.codex()}) EXPECT_FALSE(row->button().isEnabled());
    Shown shown(page);
    const QRect box = shown.at(*page.box());
    EXPECT_TRUE(near(pixel(shown.image, box.topLeft() + QPointF(4, 30)), testing::overWhite(Brand::amber, 0.07), 2));
    page.boxButton(0)->click();
    EXPECT_EQ(page.box()->detail().text(), "Couldn't copy Velotrine: no space left.");
}

TEST_F(ConnectAIStepTest, HelperBoxButtonsCheckAgainAndOpenTheSettings) {
    state().helper = HelperCheck::State::Kind::missing;
    ConnectAIStep page(state(), actions);
    ASSERT_TRUE(page.box());
    EXPECT_TRUE(page.box()->warning());
    page.boxButton(0)->click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/velotrine/mac"});

    state().helper = HelperCheck::State::Kind::blocked;
    ASSERT_TRUE(page.boxButton(1));
    EXPECT_EQ(page.boxButton(0)->text(), "Check again");
    page.boxButton(1)->click();
    EXPECT_EQ(app.opened, std::vector<std::string>{HelperCheck::privacySettingsURL});
    page.boxButton(0)->click();
    EXPECT_TRUE(state().helperChecking());
    EXPECT_EQ(page.boxButton(0)->text(), "Checking\u2026");
    EXPECT_FALSE(page.boxButton(0)->isEnabled());
}

TEST_F(ConnectAIStepTest, ThePageKeepsItsWidgetsAcrossStateChanges) {
    state().helper = HelperCheck::State::failed("It stopped.");
    ConnectAIStep page(state(), actions);
    const NoticeBox* box = page.box();
    const StyledButton* check = page.boxButton(0);
    const std::vector<const QObject*> widgets{&page.claudeDesktop(), &page.claudeDesktop().button(), &page.claudeCode().status(),
                                              &page.codex(), &page.codexSnippet(), &page.restartButton()};
    const auto count = page.findChildren<QWidget*>().size();
    for (int tick = 0; tick < 3; ++tick) {
        state().claudeDesktopLink = tick % 2 ? AIConnect::Link::current() : AIConnect::Link::other("/old");
        state().claudePath = tick % 2 ? std::optional<std::string>("/usr/bin/claude") : std::nullopt;
        state().helperChecking = tick % 2 == 1;
        state().helper = HelperCheck::State::failed("It stopped after " + std::to_string(tick) + " s."); // the same box, another text
        state().refreshLinks();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(page.box(), box);
    EXPECT_EQ(page.box()->detail().text(), "It stopped after 2 s.");
    EXPECT_EQ(page.boxButton(0), check);
    const std::vector<const QObject*> after{&page.claudeDesktop(), &page.claudeDesktop().button(), &page.claudeCode().status(),
                                            &page.codex(), &page.codexSnippet(), &page.restartButton()};
    EXPECT_EQ(after, widgets);
    EXPECT_EQ(page.findChildren<QWidget*>().size(), count);
}

} // namespace
} // namespace velotrine
