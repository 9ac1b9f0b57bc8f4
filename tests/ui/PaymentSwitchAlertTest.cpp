// Turning "Ask me before payments" off asks the owner in a modal alert first: its texts and
// buttons, and what each answer does to the switch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FakedStates.h"
#include "UiTest.h"
#include "platform/system/qt/QtOwnerPrompt.h"

namespace velotrine {
namespace {

// Once the alert shows, reads it and answers it with `answer`.
void answerAlert(std::function<void(QMessageBox&)> answer) {
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        answer(*box);
    });
    timer->start();
}

QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
    for (auto* button : box.buttons())
        if (button->text() == text) return button;
    return nullptr;
}

TEST(PaymentSwitchAlertTest, OnlyStopAskingTurnsTheSwitchOff) {
    testing::ensureApplication();
    testing::FakeApp app;
    QtOwnerPrompt prompt;
    AppServices services = app.services();
    services.prompt = &prompt;
    AppState state(services, app.defaults);

    struct Seen {
        QString text, informative, defaultButton, escapeButton;
        QStringList buttons;
        bool modal = false;
    } seen;
    answerAlert([&](QMessageBox& box) {
        seen = {box.text(), box.informativeText(), box.defaultButton() ? box.defaultButton()->text() : QString(),
                box.escapeButton() ? box.escapeButton()->text() : QString(), {}, box.isModal()};
        for (auto* button : box.buttons()) seen.buttons << button->text();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    state.setAskBeforePayments(false);
    EXPECT_EQ(seen.text, "Stop asking before payments?");
    EXPECT_EQ(seen.informative, "Your AI could then pay, buy, subscribe or send money on your iPhone without asking you first. "
                                "You can turn this back on in the Velotrine menu.");
    EXPECT_EQ(seen.buttons, (QStringList{"Keep Asking", "Stop Asking"}));
    EXPECT_EQ(seen.defaultButton, "Keep Asking");
    EXPECT_EQ(seen.escapeButton, "Keep Asking");
    EXPECT_TRUE(seen.modal);
    // Escape kept asking: nothing changed, nothing was recorded.
    EXPECT_TRUE(state.askBeforePayments());
    EXPECT_TRUE(app.recorded.empty());

    answerAlert([](QMessageBox& box) { buttonNamed(box, "Stop Asking")->click(); });
    state.setAskBeforePayments(false);
    EXPECT_FALSE(state.askBeforePayments());
    EXPECT_EQ(app.recorded, std::vector<bool>{false});

    // Turning it back on asks nothing.
    state.setAskBeforePayments(true);
    EXPECT_TRUE(state.askBeforePayments());
    EXPECT_EQ(app.recorded, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace velotrine
