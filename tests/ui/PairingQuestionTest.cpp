// The question a new Bluetooth device puts to the owner: what it shows and how it answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "UiTest.h"
#include "ui/PairingQuestionGate.h"
#include "ui/PairingQuestionView.h"
#include "ui/PanelWindow.h"
#include "ui/PromptModel.h"
#include "ui/StyledButton.h"
#include "ui/TextLabel.h"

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

} // namespace
} // namespace velotrine
