#include "PromptOwner.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "OnX11.h"

namespace velotrine::testing {

void everyKeyOnEveryFocus(QWidget& window, QWidget& yes, const std::function<bool()>& armed) {
    QPointer<QWidget> shown(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (bool arming : {false, true}) {
        if (arming) {
            ASSERT_TRUE(QTest::qWaitFor(armed, 3000));
        }
        if (!shown) return;
        auto reached = tabRound(*shown, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space});
        EXPECT_FALSE(reached.empty());
        EXPECT_EQ(std::count(reached.begin(), reached.end(), &yes), 0) << (arming ? "armed" : "not armed yet");
    }
    if (shown) QTest::keyClick(shown, Qt::Key_Escape);
}

void clickBeforeAndAfterArming(QWidget& window, QWidget& yes, const std::function<bool()>& armed) {
    QTest::mouseClick(&yes, Qt::LeftButton);
    ASSERT_FALSE(armed()) << "the question armed before the first click";
    ASSERT_TRUE(window.isVisible());
    ASSERT_TRUE(QTest::qWaitFor(armed, 3000));
    QTest::mouseClick(&yes, Qt::LeftButton);
}

} // namespace velotrine::testing
