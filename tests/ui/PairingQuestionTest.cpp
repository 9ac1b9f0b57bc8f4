// The question a new Bluetooth device puts to the owner: what it shows and how it answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "OnX11.h"
#include "PromptOwner.h"
#include "UiTest.h"
#include "ui/prompts/PairingQuestionGate.h"
#include "ui/prompts/PairingQuestionView.h"
#include "ui/prompts/PanelWindow.h"
#include "ui/prompts/PromptModel.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"

namespace velotrine {
namespace {

using namespace std::chrono_literals;

PairingQuestion question(std::uint64_t id, std::string name, std::optional<std::uint32_t> passkey, const Clock& clock) {
    return {id, std::move(name), "AA:BB:CC:DD:EE:09", passkey, clock.now() + 30s};
}

TEST(PairingQuestionTest, NamesTheDeviceInPlainTextWithItsAddressAndCode) {
    testing::ensureApplication();
    ManualClock clock;
    PairingQuestionGate gate(clock);
    struct Case {
        std::string name;
        std::optional<std::uint32_t> passkey;
        QString shownName;
        std::optional<QString> code;
    };
    const Case cases[] = {
        {"**Eve** <b>&</b>", 42, QStringLiteral("**Eve** <b>&</b>"), QStringLiteral("It should show the code 000042.")},
        {"", std::nullopt, QStringLiteral("A device without a name"), std::nullopt},
    };
    std::uint64_t id = 0;
    for (const auto& c : cases) {
        gate.ask(question(++id, c.name, c.passkey, clock), [](bool) {});
        QCoreApplication::processEvents();
        auto* window = gate.window(id);
        ASSERT_NE(window, nullptr);
        const auto& view = window->view();
        EXPECT_EQ(window->panel().windowTitle(), QStringLiteral("Velotrine: connect a new device"));
        EXPECT_TRUE(window->panel().isVisible());
        EXPECT_EQ(view.nameLabel().text(), c.shownName);
        EXPECT_EQ(view.addressLabel().text(), QStringLiteral("AA:BB:CC:DD:EE:09"));
        EXPECT_EQ(view.codeLabel() ? std::optional(view.codeLabel()->text()) : std::nullopt, c.code);
        EXPECT_EQ(view.countdownLabel().text(), QStringLiteral("No answer in 30 s means no"));
        EXPECT_EQ(view.dontConnectButton().text(), QStringLiteral("Don't Connect"));
        EXPECT_EQ(view.connectButton().text(), QStringLiteral("Connect"));
        gate.withdraw(id);
        QCoreApplication::processEvents();
        EXPECT_EQ(gate.window(id), nullptr);
    }
}

TEST(PairingQuestionTest, OnlyConnectOnceArmedSaysYesAndTheFirstAnswerHolds) {
    testing::ensureApplication();
    ManualClock clock;
    PairingQuestionGate gate(clock);
    struct Case {
        const char* name;
        std::function<void(PairingQuestionWindow&)> act;
        bool connect;
    };
    const Case cases[] = {
        {"Connect, then Don't Connect",
         [](PairingQuestionWindow& w) {
             w.model().arm();
             w.view().connectButton().click();
             w.view().dontConnectButton().click();
         },
         true},
        {"Connect and Return before it is armed, then Don't Connect",
         [](PairingQuestionWindow& w) {
             w.view().connectButton().click();
             QTest::keyClick(&w.view(), Qt::Key_Return);
             w.view().dontConnectButton().click();
         },
         false},
        {"Escape", [](PairingQuestionWindow& w) { QTest::keyClick(&w.view(), Qt::Key_Escape); }, false},
        {"closing the window", [](PairingQuestionWindow& w) { w.panel().close(); }, false},
    };
    std::uint64_t id = 0;
    for (const auto& c : cases) {
        std::vector<bool> answers;
        gate.ask(question(++id, "Phone", std::nullopt, clock), [&](bool connect) { answers.push_back(connect); });
        QCoreApplication::processEvents();
        ASSERT_NE(gate.window(id), nullptr) << c.name;
        c.act(*gate.window(id));
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, std::vector<bool>{c.connect}) << c.name;
        gate.withdraw(id);
        QCoreApplication::processEvents();
    }
}

// On the private X server, where keys reach the question through the window that has the focus.
class PairingQuestionOnX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::ensureX11Application()) GTEST_SKIP() << "needs a process of its own on the private X server";
    }
};

TEST_F(PairingQuestionOnX11Test, TheQuestionShowsOnEveryWorkspaceAboveOtherWindows) {
    ManualClock clock;
    PairingQuestionGate gate(clock);
    gate.ask(question(1, "Phone", std::nullopt, clock), [](bool) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.window(1) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gate.window(1)->panel()));
    testing::expectOnEveryWorkspaceAndAbove(gate.window(1)->panel());
    gate.withdraw(1);
    QTest::qWait(10);
}

TEST_F(PairingQuestionOnX11Test, NoKeyOnAnyFocusConnectsAndOnlyAClickAfterASecondDoes) {
    ManualClock clock;
    PairingQuestionGate gate(clock);
    struct Case {
        const char* name;
        void (*owner)(QWidget& window, QWidget& yes, const std::function<bool()>& armed);
        bool connect;
    } cases[] = {
        {"every key on every focus", testing::everyKeyOnEveryFocus, false},
        {"a click before a second, then one after", testing::clickBeforeAndAfterArming, true},
    };
    std::uint64_t id = 0;
    for (const auto& c : cases) {
        std::vector<bool> answers;
        gate.ask(question(++id, "Phone", std::nullopt, clock), [&](bool connect) { answers.push_back(connect); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.window(id) != nullptr; }, 5000)) << c.name;
        PairingQuestionWindow& window = *gate.window(id);
        c.owner(window.panel(), window.view().connectButton(), [&] { return window.model().armed(); });
        EXPECT_EQ(answers, std::vector<bool>{c.connect}) << c.name;
        gate.withdraw(id);
        QTest::qWait(10);
    }
}

} // namespace
} // namespace velotrine
