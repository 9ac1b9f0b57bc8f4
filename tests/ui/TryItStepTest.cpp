// The try-it page as it draws: the test button and hint, the lines with their marks as a test
// runs, the summary and the open-at-login choice after it, the phone picture, a faked result,
// and rows kept in place while the test updates them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>

#include "FakedStates.h"
#include "UiTest.h"
#include "ui/design/Brand.h"
#include "ui/components/Card.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/FixButton.h"
#include "ui/components/Hint.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "ui/setup/SetupView.h"
#include "ui/pages/CheckChoice.h"
#include "ui/pages/ConnectAIStep.h"
#include "ui/pages/PhonePicture.h"
#include "ui/pages/Spinner.h"
#include "ui/pages/TestLineRow.h"
#include "ui/pages/TryItStep.h"

namespace velotrine {
namespace {

using testing::near;
using testing::pixel;
using Mark = PhoneTest::Mark;

constexpr int pageWidth = 880 - 236 - 1 - 2 * 40;
// The window may give a page more height than it needs; that room must stay under it.
constexpr int extraRoom = 200;

class TryItStepTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
    QImage render(TryItStep& page) {
        const int height = page.layout()->totalHeightForWidth(pageWidth);
        return testing::render(page, QSize(pageWidth, (height > 0 ? height : page.sizeHint().height()) + extraRoom));
    }
    static QRect at(const QWidget& page, const QWidget& child) { return QRect(child.mapTo(&page, QPoint()), child.size()); }
    static SharedImage picture(int width, int height) { return std::make_shared<Image>(Image::blank(width, height)); }
    testing::FakeApp app;
    AppState& state() { return app.state(); }
};

TEST_F(TryItStepTest, BeforeTheFirstRunTheButtonAndHintSayWhatIsNeeded) {
    TryItStep page(state(), state().test);
    render(page);
    EXPECT_EQ(page.testButton().text(), "Test it");
    EXPECT_FALSE(page.testButton().isEnabled());
    EXPECT_EQ(page.hint().text(), "Connect the iPhone first: steps 1 to 3 need to be green.");
    EXPECT_FALSE(page.linesCard().isVisibleTo(&page));
    EXPECT_FALSE(page.summary().isVisibleTo(&page));
    EXPECT_FALSE(page.openAtLogin().isVisibleTo(&page));
    EXPECT_FALSE(page.picture().isVisibleTo(&page));
    EXPECT_FALSE(page.resumeButton().isVisibleTo(&page));

    testing::phoneReady(state());
    state().paused = true;
    QImage image = render(page);
    EXPECT_TRUE(page.testButton().isEnabled());
    EXPECT_EQ(page.hint().text(), "Keep the iPhone unlocked. The test takes about 15 seconds.");
    ASSERT_TRUE(page.resumeButton().isVisibleTo(&page));
    // The test button in the accent, then the resume button 10 points after it, white.
    const QRect test = at(page, page.testButton());
    const QRect resume = at(page, page.resumeButton());
    EXPECT_EQ(test.left(), 0);
    EXPECT_EQ(resume.left(), test.right() + 1 + TryItStep::buttonSpacing);
    EXPECT_TRUE(near(pixel(image, test.topLeft() + QPointF(6, test.height() / 2.0)), Brand::ultramarine, 2));
    EXPECT_TRUE(near(pixel(image, resume.topLeft() + QPointF(6, resume.height() / 2.0)), Brand::white, 2));
    EXPECT_EQ(at(page, page.hint()).top(), test.bottom() + 1 + TryItStep::partSpacing);
    page.resumeButton().click();
    EXPECT_FALSE(state().paused());
    EXPECT_FALSE(page.resumeButton().isVisibleTo(&page));
}

TEST_F(TryItStepTest, LinesShowTheirMarksAndDetailsInTheCard) {
    testing::phoneReady(state());
    PhoneTest& test = state().test;
    test.running = true;
    test.lines = {{0, "Pressing Home", Mark::ok, "The Home screen showed."},
                  {1, "Moving the pointer", Mark::warning, "The pointer didn't show."},
                  {2, "Opening Settings", Mark::running, "Typing Settings…"}};
    TryItStep page(state(), test);
    page.show(); // the spinner turns only while it shows
    QImage image = render(page);
    EXPECT_EQ(page.testButton().text(), "Testing\u2026");
    EXPECT_FALSE(page.testButton().isEnabled());
    EXPECT_FALSE(page.hint().isVisibleTo(&page));
    ASSERT_EQ(page.rows().size(), 3u);
    const QRect card = at(page, page.linesCard());
    EXPECT_EQ(card.width(), pageWidth);
    const QRect first = at(page, *page.rows()[0]);
    EXPECT_EQ(first.topLeft(), card.topLeft() + QPoint(Card::defaultPadding, Card::defaultPadding));
    EXPECT_EQ(at(page, *page.rows()[1]).top(), first.bottom() + 1);

    struct Case {
        int row;
        bool spinner;
        QColor disc;
        QColor detail;
    } cases[] = {{0, false, Brand::green, Brand::muted}, {1, false, Brand::amber, Brand::amber}, {2, true, QColor(), Brand::amber}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const TestLineRow& row = *page.rows()[c.row];
        EXPECT_EQ(row.spinner().isVisibleTo(&page), c.spinner);
        EXPECT_EQ(row.icon().isVisibleTo(&page), !c.spinner);
        EXPECT_EQ(row.detail().block().style().colour, c.detail);
        EXPECT_EQ(at(page, row.title()).left(), at(page, row).left() + 20 + TestLineRow::spacing);
        const QRect mark = at(page, c.spinner ? static_cast<const QWidget&>(row.spinner()) : row.icon());
        EXPECT_EQ(mark.topLeft(), at(page, row).topLeft() + QPoint(0, TestLineRow::verticalMargin));
        if (!c.spinner) {
            const QPointF disc = mark.topLeft() + QPointF(CheckIcon::side / 2, 2.5);
            EXPECT_TRUE(near(pixel(image, disc), c.disc, 4)) << testing::name(pixel(image, disc));
        } else {
            EXPECT_TRUE(row.spinner().spinning());
        }
    }
}

TEST_F(TryItStepTest, TheSummaryAndChoiceFollowTheResult) {
    testing::phoneReady(state());
    PhoneTest& test = state().test;
    TryItStep page(state(), test);
    page.show();
    struct Case {
        bool passed;
        QColor colour;
        QFont::Weight weight;
    } cases[] = {{false, Brand::ink, QFont::Normal}, {true, Brand::green, QFont::DemiBold}};
    for (const auto& c : cases) {
        test.lines = {{0, "Pressing Home", c.passed ? Mark::ok : Mark::failed, std::nullopt}};
        test.summary = c.passed ? "Velotrine can use your iPhone." : "The test stopped.";
        test.passed = c.passed;
        render(page);
        EXPECT_EQ(page.testButton().text(), "Test again");
        EXPECT_EQ(page.summary().block().style().colour, c.colour);
        EXPECT_EQ(page.summary().block().style().font.weight(), c.weight);
        EXPECT_EQ(page.openAtLogin().isVisibleTo(&page), c.passed);
    }
    EXPECT_EQ(at(page, page.summary()).top(), at(page, page.linesCard()).bottom() + 1 + TryItStep::partSpacing);
    EXPECT_TRUE(page.openAtLogin().box().isChecked());
    QTest::mouseClick(&page.openAtLogin().label(), Qt::LeftButton); // on its label
    EXPECT_FALSE(state().openAtLoginChoice());
    state().openAtLoginChoice = true;
    EXPECT_TRUE(page.openAtLogin().box().isChecked());
}

TEST_F(TryItStepTest, ThePictureFitsItsFrameBesideTheLines) {
    struct Case {
        QSizeF pixels;
        QSizeF shown;
    } cases[] = {{{1179, 2556}, {1179 * 360.0 / 2556, 360}}, {{2556, 1179}, {170, 1179 * 170.0 / 2556}}, {{85, 180}, {170, 360}}};
    for (const auto& c : cases) EXPECT_EQ(PhonePicture::fitted(c.pixels), c.shown) << c.pixels.width();

    testing::phoneReady(state());
    state().test.lines = {{0, "Pressing Home", Mark::ok, std::nullopt}};
    state().test.image = picture(1179, 2556);
    state().test.summary = "Velotrine can use your iPhone.";
    state().test.passed = true;
    TryItStep page(state(), state().test);
    QImage image = render(page);
    const QRect shown = at(page, page.picture());
    EXPECT_EQ(shown.size(), QSize(166, 360));
    EXPECT_EQ(shown.right(), pageWidth - 1);
    EXPECT_EQ(at(page, page.linesCard()).right() + 1 + TryItStep::columnGap, shown.left());
    EXPECT_TRUE(near(pixel(image, shown.center()), QColor(0, 0, 0), 0)); // the black test picture
    // The taller picture leaves the column's parts together at its top, level with the picture.
    EXPECT_EQ(at(page, page.testButton()).top(), shown.top());
    EXPECT_EQ(at(page, page.openAtLogin()).top(),
              at(page, page.summary()).bottom() + 1 + TryItStep::partSpacing + TryItStep::choiceTopMargin);
    EXPECT_TRUE(near(pixel(image, shown.topLeft() + QPointF(1, 1)), Brand::white, 30)); // cut by the rounded corner
    state().test.image = SharedImage();
    EXPECT_FALSE(page.picture().isVisibleTo(&page));
}

TEST_F(TryItStepTest, AFakedResultIsShownWhileTheButtonRunsTheRealTest) {
    auto demo = AppState::makeDemo();
    demo->demoTest = std::make_unique<PhoneTest>();
    demo->demoTest->lines = {{0, "Opening Settings", Mark::failed, "Settings didn't open."}};
    demo->demoTest->summary = "The test stopped.";
    demo->demoTest->passed = false;
    TryItStep page(*demo, demo->test);
    render(page);
    ASSERT_EQ(page.rows().size(), 1u);
    EXPECT_EQ(page.rows()[0]->title().text(), "Opening Settings");
    EXPECT_EQ(page.summary().text(), "The test stopped.");
    EXPECT_TRUE(page.testButton().isEnabled());
    demo->demoTest->summary = "Changed.";
    EXPECT_EQ(page.summary().text(), "Changed.");
}

TEST_F(TryItStepTest, RowsAreKeptWhileTheTestUpdatesThem) {
    testing::phoneReady(state());
    PhoneTest& test = state().test;
    TryItStep page(state(), test);
    test.running = true;
    test.lines = {{0, "Pressing Home", Mark::running, std::nullopt}};
    ASSERT_EQ(page.rows().size(), 1u);
    const TestLineRow* first = page.rows()[0];
    const StyledButton* button = &page.testButton();
    test.lines = {{0, "Pressing Home", Mark::ok, std::nullopt}, {1, "Moving the pointer", Mark::running, std::nullopt}};
    test.lines = {{0, "Pressing Home", Mark::ok, std::nullopt}, {1, "Moving the pointer", Mark::ok, "Seen."}};
    ASSERT_EQ(page.rows().size(), 2u);
    EXPECT_EQ(page.rows()[0], first);
    EXPECT_EQ(&page.testButton(), button);
    EXPECT_EQ(page.rows()[1]->detail().text(), "Seen.");
    EXPECT_EQ(page.rows()[0]->icon().state(), CheckState::done);
    // A new run starts with no lines: the rows go and the hint comes back.
    test.lines = {};
    EXPECT_TRUE(page.rows().empty());
    test.running = false;
    EXPECT_TRUE(page.hint().isVisibleTo(&page));
}

TEST_F(TryItStepTest, TheWindowShowsTheLastTwoPagesAtTheirSteps) {
    state().step = 5;
    SetupView view(state());
    EXPECT_TRUE(view.findChild<ConnectAIStep*>());
    state().step = 6;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the page left behind
    const auto* page = view.findChild<TryItStep*>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(view.findChild<ConnectAIStep*>());
    // The page stays the same one while the state refreshes around it.
    testing::phoneReady(state());
    state().test.lines = {{0, "Pressing Home", Mark::running, std::nullopt}};
    EXPECT_EQ(view.findChild<TryItStep*>(), page);
}

} // namespace
} // namespace velotrine
