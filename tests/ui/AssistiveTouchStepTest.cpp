// The AssistiveTouch page for faked states: the finding, the check button and the owner's answer
// as the model gives them, and the page as drawn and clicked.
#include <QTest>

#include "PageTest.h"
#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/CheckRow.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "ui/illustrations/AssistiveTouchIllustration.h"
#include "ui/pages/AssistiveTouchModel.h"
#include "ui/pages/AssistiveTouchStep.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/InstructionsRow.h"

namespace velotrine {
namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;
using Check = AppState::PointerCheckState;
using Answer = AssistiveTouchModel::Answer;
using Button = AssistiveTouchModel::CheckButton;

class AssistiveTouchStepTest : public testing::PageTest {};

const std::string cannotCheckYet = "Once the iPhone is connected (steps 2 and 3), Velotrine can check this for you.";
const std::string notSeen = "The pointer didn't show up. Keep the iPhone unlocked, switch AssistiveTouch on, then check again.";

TEST_F(AssistiveTouchStepTest, TheFindingTheCheckAndTheAnswerFollowTheState) {
    struct Case {
        const char* name;
        bool connected;
        bool paused;
        bool on;
        Check check;
        CheckLine status;
        std::optional<Button> button;
        Answer answer;
    } cases[] = {
        {"no phone", false, false, false, Check::idle, {CheckState::waiting, "Check that it's on", cannotCheckYet}, std::nullopt,
         Answer::itsOn},
        {"paused", true, true, false, Check::idle, {CheckState::waiting, "Check that it's on", cannotCheckYet}, std::nullopt, Answer::itsOn},
        {"on, no check possible", false, false, true, Check::idle, {CheckState::done, "AssistiveTouch is on", "Your AI can tap."},
         std::nullopt, Answer::itsOff},
        {"on, check possible", true, false, true, Check::idle, {CheckState::done, "AssistiveTouch is on", "Your AI can tap."},
         Button{"Check for me", false, true}, Answer::none},
        {"possible, not yet checked", true, false, false, Check::idle,
         {CheckState::waiting, "Check that it's on", "Velotrine moves the pointer a little and looks for it on the screen."},
         Button{"Check for me", true, true}, Answer::itsOn},
        {"running", true, false, false, Check::running,
         {CheckState::waiting, "Check that it's on", "Moving the pointer on the iPhone and looking for it\u2026"},
         Button{"Checking\u2026", true, false}, Answer::itsOn},
        {"not seen, never confirmed", true, false, false, Check::notSeen, {CheckState::problem, "Check that it's on", notSeen},
         Button{"Check for me", true, true}, Answer::itsOn},
        {"not seen, confirmed earlier", true, false, true, Check::notSeen, {CheckState::done, "AssistiveTouch is on", notSeen},
         Button{"Check for me", false, true}, Answer::none},
        {"could not run", true, false, false, Check::couldNotRun,
         {CheckState::waiting, "Check that it's on", "Couldn't check right now. Is the iPhone connected and unlocked?"},
         Button{"Check for me", true, true}, Answer::itsOn},
        {"seen", true, false, true, Check::seen, {CheckState::done, "AssistiveTouch is on", "The pointer showed up on the iPhone."},
         Button{"Check for me", false, true}, Answer::none},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        AppState& s = fresh.state();
        if (c.connected) testing::phoneReady(s);
        s.paused = c.paused;
        s.assistiveTouchOn = c.on;
        s.pointerCheck = c.check;
        const AssistiveTouchModel model = AssistiveTouchModel::of(s);
        EXPECT_EQ(model.status, c.status) << c.name;
        EXPECT_EQ(model.check, c.button) << c.name;
        EXPECT_EQ(model.answer, c.answer) << c.name;
    }
}

TEST_F(AssistiveTouchStepTest, DrawnTheButtonsTakeTheirStylesAndTheTipsSitOnTheTint) {
    testing::phoneReady(state());
    AssistiveTouchStep page(state());
    QImage image = testing::renderPage(page);
    const QRect check = testing::within(page, page.check());
    const QRect itsOn = testing::within(page, page.itsOn());
    EXPECT_TRUE(page.itsOff().isHidden());
    EXPECT_EQ(itsOn.left(), check.right() + 1 + AssistiveTouchStep::buttonSpacing);
    EXPECT_TRUE(near(pixel(image, QPointF(check.left() + 4, check.center().y())), Brand::ultramarine, 3)); // primary
    EXPECT_TRUE(near(pixel(image, QPointF(itsOn.left() + 4, itsOn.center().y())), Brand::white, 3));       // secondary
    const QRect tips = testing::within(page, page.tips());
    EXPECT_TRUE(near(pixel(image, QPointF(tips.left() + 6, tips.center().y())), Brand::tint, 2));
    const QRect row = testing::within(page, page.instructions());
    EXPECT_EQ(testing::within(page, page.instructions().illustration()), QRect(testing::pageWidth - 170, row.top(), 170, 340));
    const QRect phone = testing::within(page, page.picture());
    EXPECT_EQ(phone, testing::pictureArea(row.top()));
    EXPECT_TRUE(near(pixel(image, QPointF(phone.left() + 2, phone.center().y())), Brand::ink, 3));

    // While a check runs the same button reads "Checking…", dimmed and unclickable.
    const StyledButton* button = &page.check();
    state().pointerCheck = Check::running;
    image = testing::renderPage(page);
    EXPECT_EQ(&page.check(), button);
    EXPECT_EQ(page.check().text(), "Checking\u2026");
    EXPECT_FALSE(page.check().isEnabled());
    EXPECT_TRUE(near(pixel(image, QPointF(check.left() + 4, check.center().y())), overWhite(Brand::ultramarine, 0.4), 3));

    // Confirmed on: done row, the check in the secondary style, no answer button.
    state().pointerCheck = Check::idle;
    state().assistiveTouchOn = true;
    image = testing::renderPage(page);
    EXPECT_EQ(page.status().icon().state(), CheckState::done);
    EXPECT_TRUE(page.itsOn().isHidden());
    EXPECT_TRUE(near(pixel(image, QPointF(check.left() + 4, check.center().y())), Brand::white, 3));
}

TEST_F(AssistiveTouchStepTest, TheOwnersAnswersAndTheCheckChangeTheState) {
    AssistiveTouchStep page(state());
    testing::renderPage(page);
    ASSERT_TRUE(page.check().isHidden()); // no phone
    QTest::mouseClick(&page.itsOn(), Qt::LeftButton);
    EXPECT_TRUE(state().assistiveTouchOn());
    ASSERT_FALSE(page.itsOff().isHidden());
    QTest::mouseClick(&page.itsOff(), Qt::LeftButton);
    EXPECT_FALSE(state().assistiveTouchOn());

    testing::phoneReady(state());
    ASSERT_FALSE(page.check().isHidden());
    QTest::mouseClick(&page.check(), Qt::LeftButton);
    app.drain();
    EXPECT_NE(state().pointerCheck(), Check::idle);
}

} // namespace
} // namespace velotrine
