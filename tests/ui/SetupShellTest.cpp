// The setup window's shell for faked states: the rail's rows, marks and status lines, the divider,
// the bottom bar and its buttons, sampled where the layout puts them, and what their clicks do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "FakedStates.h"
#include "UiTest.h"
#include "ui/setup/BottomBar.h"
#include "ui/setup/BottomBarContent.h"
#include "ui/design/Brand.h"
#include "ui/setup/Rail.h"
#include "ui/setup/RailButton.h"
#include "ui/setup/RailContent.h"
#include "ui/setup/SetupView.h"
#include "ui/setup/StatusSummary.h"
#include "ui/setup/StepDot.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

inline void PrintTo(const RailContent::StatusLine& line, std::ostream* out) { *out << (line.good ? "(green) " : "(faint) ") << line.text; }

namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;

class SetupShellTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
    testing::FakeApp app;
    AppState& state() { return app.state(); }
};

// The rail with the bundle's mark, laid out on the window's height.
struct ShownRail {
    explicit ShownRail(AppState& state) : rail(state, Brand::markImage(VELOTRINE_BUNDLE "/Contents/Resources")) {
        rail.setFixedHeight(SetupView::contentSize.height());
        rail.show();
        QCoreApplication::processEvents();
    }
    QImage render() { return testing::render(rail, QSize(Rail::width, SetupView::contentSize.height())); }
    Rail rail;
};

// Where the layout of the rail puts its rows: 52 points of margin above a 30-point header, 26
// below it, then 38-point rows (8 above and below a 22-point mark), 6 more under the overview.
constexpr double railLeft = 18;
constexpr double overviewTop = 52 + 30 + 26;
constexpr double rowHeight = 38;
double stepRowTop(int n) { return overviewTop + rowHeight + 6 + rowHeight * (n - 1); }
// A title that wraps makes its row taller, so a dot is found where its row lies; within the row
// it sits 10 points in, centred.
QPointF dotCentre(const Rail& rail, int n) {
    const auto rows = rail.findChildren<RailButton*>();
    const QRect row = rows[n]->geometry();
    return {row.left() + 10 + StepDot::side / 2, row.top() + row.height() / 2.0};
}
// Inside a row's rounded rectangle, clear of its mark and title.
QPointF rowBackground(double top) { return {railLeft + 4, top + rowHeight / 2}; }

TEST_F(SetupShellTest, TheRailHighlightsTheShownRowOnTheTint) {
    testing::phoneReady(state());
    struct Case {
        int step;
        std::vector<double> whiteRowTops; // rows with the white highlight
    } cases[] = {{0, {overviewTop}}, {2, {stepRowTop(2)}}, {9, {}}};
    for (const auto& c : cases) {
        state().step = c.step;
        ShownRail shown(state());
        const QImage image = shown.render();
        EXPECT_TRUE(near(pixel(image, {4, 300}), Brand::tint, 1)) << "step " << c.step;
        for (double top : {overviewTop, stepRowTop(1), stepRowTop(2), stepRowTop(3)}) {
            const bool white = std::find(c.whiteRowTops.begin(), c.whiteRowTops.end(), top) != c.whiteRowTops.end();
            EXPECT_TRUE(near(pixel(image, rowBackground(top)), white ? Brand::white : Brand::tint, 1))
                << "step " << c.step << ", row at " << top << ": " << testing::name(pixel(image, rowBackground(top)));
        }
    }
}

TEST_F(SetupShellTest, StepDotsShowEachStepsState) {
    // Steps 1 to 3 done, 4 next (waiting), 5 waiting, with step 5 shown; then a problem in step 1.
    testing::phoneReady(state());
    state().step = 5;
    ShownRail shown(state());
    QImage image = shown.render();
    const Rail& rail = shown.rail;
    EXPECT_EQ(dotCentre(rail, 1), QPointF(railLeft + 10 + StepDot::side / 2, stepRowTop(1) + rowHeight / 2));
    const QPointF offCentre(-6, 0); // inside the disc, clear of its mark
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 1) + offCentre), Brand::green, 2));
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 3) + offCentre), Brand::green, 2));
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 4) + offCentre), Brand::ultramarine, 2)); // next
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 5) + offCentre), Brand::ultramarine, 2)); // shown
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 6) + offCentre), Brand::white, 2));       // neither
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 6) + QPointF(-StepDot::side / 2 + 0.5, 0)), Brand::line, 30)); // its ring

    state().bluetoothPerm = AppState::Perm::denied;
    ASSERT_EQ(state().item(1).state, CheckState::problem);
    shown.rail.refresh();
    image = shown.render();
    EXPECT_TRUE(near(pixel(image, dotCentre(rail, 1) + offCentre), Brand::amber, 2));
}

TEST_F(SetupShellTest, RowsEmphasiseTheShownAndTheNextStepAndOnlyTheNextHasTheArrow) {
    testing::phoneReady(state());
    state().step = 1;
    const auto rows = RailContent::rows(state());
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].title, "Overview");
    std::vector<std::string> titles;
    for (std::size_t i = 1; i < rows.size(); ++i) titles.push_back(rows[i].title);
    EXPECT_EQ(titles, AppState::stepTitles());
    for (const auto& row : rows) {
        EXPECT_EQ(row.shown, row.step == 1) << row.title;
        EXPECT_EQ(row.next, row.step == 4) << row.title;
        EXPECT_EQ(row.emphasised(), row.step == 1 || row.step == 4) << row.title;
    }
    // Every step done: no arrow anywhere.
    state().assistiveTouchOn = true;
    state().claudeCodeLink = AIConnect::Link::current();
    state().testPassed = true;
    ASSERT_FALSE(state().nextStep());
    for (const auto& row : RailContent::rows(state())) EXPECT_FALSE(row.next) << row.title;
}

TEST_F(SetupShellTest, TheStatusLinesSayHowThePhoneStands) {
    struct Case {
        const char* name;
        std::function<void(AppState&)> make;
        std::vector<RailContent::StatusLine> lines;
    } cases[] = {
        {"ready", testing::phoneReady,
         {{true, "iPhone connected"}, {true, "Screen: USB cable"}, {true, "Bluetooth: on"}}},
        {"starting", [](AppState& s) { s.bluetoothPerm = AppState::Perm::granted; },
         {{false, "iPhone not connected"}, {false, "Screen: not showing"}, {false, "Bluetooth: starting\u2026"}}},
        {"Bluetooth off, paused",
         [](AppState& s) {
             testing::phoneReady(s);
             s.bluetoothState = "Bluetooth off";
             s.paused = true;
         },
         {{true, "iPhone connected"}, {true, "Screen: USB cable"}, {false, "Bluetooth: bluetooth is off"}, {false, "Control paused"}}},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        c.make(fresh.state());
        EXPECT_EQ(RailContent::status(fresh.state()), c.lines) << c.name;
    }

    // As drawn: the texts in order, a green or faint dot before each, on white at 70 % over the tint.
    testing::phoneReady(state());
    state().paused = true;
    ShownRail shown(state());
    const QImage image = shown.render();
    auto* summary = shown.rail.findChild<StatusSummary*>();
    ASSERT_TRUE(summary);
    std::vector<std::string> texts;
    for (auto* label : summary->findChildren<TextLabel*>())
        if (label->isVisible()) texts.push_back(label->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"iPhone connected", "Screen: USB cable", "Bluetooth: on", "Control paused"}));
    const QPointF box = summary->geometry().topLeft();
    EXPECT_TRUE(near(pixel(image, box + QPointF(summary->width() - 6, summary->height() / 2)), overWhite(Brand::tint, 0.3), 2));
    const auto rows = summary->findChildren<TextLabel*>();
    const QColor good = pixel(image, box + QPointF(12 + StatusSummary::dotSide / 2, rows[0]->parentWidget()->geometry().center().y()));
    const QColor paused = pixel(image, box + QPointF(12 + StatusSummary::dotSide / 2, rows[3]->parentWidget()->geometry().center().y()));
    EXPECT_TRUE(near(good, Brand::green, 3)) << testing::name(good);
    // The faint dot at 60 % over the box's own white-over-tint.
    const QColor box70 = overWhite(Brand::tint, 0.3);
    const QColor faintDot(std::lround(Brand::faint.red() * 0.6 + box70.red() * 0.4), std::lround(Brand::faint.green() * 0.6 + box70.green() * 0.4),
                          std::lround(Brand::faint.blue() * 0.6 + box70.blue() * 0.4));
    EXPECT_TRUE(near(paused, faintDot, 3)) << testing::name(paused);

    auto labels = shown.rail.findChildren<TextLabel*>();
    EXPECT_EQ(labels.back()->text().toStdString(), RailContent::version());
    EXPECT_EQ(labels.back()->geometry().bottom() + 1, SetupView::contentSize.height() - 18); // 18 points above the bottom
}

// A line too long for the rail wraps, and the box grows with it: the last line is drawn whole,
// with the box's margin still below it.
TEST_F(SetupShellTest, TheStatusBoxGrowsWithLinesThatWrap) {
    state().engineUp = true; // Bluetooth still waiting for permission, as at first launch
    ShownRail shown(state());
    const QImage image = shown.render();
    auto* summary = shown.rail.findChild<StatusSummary*>();
    ASSERT_TRUE(summary);
    const QRect box = summary->geometry();
    int wrapped = 0;
    for (auto* label : summary->findChildren<TextLabel*>()) {
        if (!label->isVisible()) continue;
        const double textHeight = label->block().size(label->width()).height();
        const double lineHeight = label->block().size(1e6).height();
        if (textHeight > lineHeight) ++wrapped;
        const QPoint top = label->mapTo(&shown.rail, QPoint(0, 0));
        const double lastLineBottom = top.y() + textHeight;
        EXPECT_LE(lastLineBottom + StatusSummary::padding, box.bottom() + 1.5) << label->text().toStdString();
        // The last line's letters are on the picture: some pixel of its band is darker than the box.
        bool inked = false;
        for (double y = lastLineBottom - lineHeight + 2; y < lastLineBottom - 2 && !inked; y += 0.5)
            for (double x = top.x(); x < top.x() + label->width() && !inked; x += 0.5)
                inked = pixel(image, {x, y}).lightness() < 200;
        EXPECT_TRUE(inked) << label->text().toStdString();
    }
    EXPECT_GE(wrapped, 1) << "a status line of this state is expected to need two lines";
}

TEST_F(SetupShellTest, ClickingARowShowsItsPage) {
    testing::phoneReady(state());
    ShownRail shown(state());
    auto rows = shown.rail.findChildren<RailButton*>();
    ASSERT_EQ(rows.size(), 7);
    QTest::mouseClick(rows[3], Qt::LeftButton, {}, QPoint(rows[3]->width() - 4, 4)); // the row's empty corner
    EXPECT_EQ(state().step(), 3);
    QTest::mouseClick(rows[0], Qt::LeftButton);
    EXPECT_EQ(state().step(), 0);
}

// The window's content, shown at its size.
struct ShownView {
    explicit ShownView(AppState& state) : view(state) {
        view.setFixedHeight(SetupView::contentSize.height());
        view.show();
        QCoreApplication::processEvents();
    }
    QImage render() { return testing::render(view, SetupView::contentSize); }
    SetupView view;
};

TEST_F(SetupShellTest, TheDividerAndTheBottomBarLieWhereTheLayoutPutsThem) {
    testing::phoneReady(state());
    struct Case {
        int step;
        bool bar;
        const char* forward;
        QColor forwardFill;
    } cases[] = {
        {0, false, "", Brand::white},
        {1, true, "Continue", Brand::ultramarine},   // Bluetooth is ready
        {4, true, "Skip for now", Brand::white},     // AssistiveTouch isn't
        {6, true, "Finish", Brand::ultramarine},
        {9, true, "Finish", Brand::ultramarine},
    };
    for (const auto& c : cases) {
        state().step = c.step;
        ShownView shown(state());
        const QImage image = shown.render();
        const double column = Rail::width + Brand::lineWidth;
        EXPECT_TRUE(near(pixel(image, {Rail::width + 0.5, 300}), Brand::line, 1)) << c.step;
        EXPECT_TRUE(near(pixel(image, {column + 2, 300}), Brand::white, 1)) << c.step;
        BottomBar& bar = shown.view.bottomBar();
        EXPECT_EQ(bar.isVisible(), c.bar) << c.step;
        if (!c.bar) continue;
        EXPECT_EQ(bar.geometry().bottom() + 1, SetupView::contentSize.height()) << c.step;
        const double top = bar.mapTo(&shown.view, QPoint(0, 0)).y();
        EXPECT_TRUE(near(pixel(image, {column + 5, top + 0.5}), Brand::line, 1)) << c.step;
        EXPECT_TRUE(near(pixel(image, {SetupView::contentSize.width() - 5, top + 0.5}), Brand::line, 1)) << c.step;
        EXPECT_TRUE(near(pixel(image, {column + 5, top + 8}), Brand::white, 1)) << c.step;
        const QRect back = bar.back().geometry().translated(bar.mapTo(&shown.view, QPoint(0, 0)));
        const QRect forward = bar.forward().geometry().translated(bar.mapTo(&shown.view, QPoint(0, 0)));
        EXPECT_EQ(back.left(), column + 40) << c.step;
        EXPECT_EQ(forward.right() + 1, SetupView::contentSize.width() - 40) << c.step;
        // 16 points above and below the taller button; the other is centred beside it.
        const QRect taller = back.height() > forward.height() ? back : forward;
        EXPECT_EQ(taller.top(), top + 16) << c.step;
        EXPECT_EQ(taller.bottom() + 1, SetupView::contentSize.height() - 16) << c.step;
        EXPECT_EQ(back.center().y(), forward.center().y()) << c.step;
        EXPECT_EQ(bar.back().text(), "Back");
        EXPECT_EQ(bar.forward().text().toStdString(), c.forward) << c.step;
        // Inside the forward button's margin, beside its label.
        EXPECT_TRUE(near(pixel(image, {forward.left() + 6.0, forward.center().y() + 0.0}), c.forwardFill, 2)) << c.step;
    }
}

TEST_F(SetupShellTest, TheBarsButtonsAndReturnMoveThroughThePages) {
    testing::phoneReady(state());
    state().step = 1;
    ShownView shown(state());
    QTest::mouseClick(&shown.view.bottomBar().forward(), Qt::LeftButton);
    EXPECT_EQ(state().step(), 2);
    QTest::keyClick(&shown.view, Qt::Key_Return);
    EXPECT_EQ(state().step(), 3);
    QTest::mouseClick(&shown.view.bottomBar().back(), Qt::LeftButton);
    QTest::mouseClick(&shown.view.bottomBar().back(), Qt::LeftButton);
    QTest::mouseClick(&shown.view.bottomBar().back(), Qt::LeftButton);
    EXPECT_EQ(state().step(), 0);
    EXPECT_FALSE(shown.view.bottomBar().isVisible());
    QTest::keyClick(&shown.view, Qt::Key_Return); // no bar on the overview: Return does nothing
    EXPECT_EQ(state().step(), 0);
    EXPECT_EQ(shown.view.page(), 0);
}

TEST_F(SetupShellTest, FinishMarksSetupDoneAndRegistersTheLoginItemWhenChosen) {
    struct Case {
        bool choice;
        bool registered;
        bool registeredAfter;
    } cases[] = {{true, false, true}, {true, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        AppState& s = fresh.state();
        s.openAtLoginChoice = c.choice;
        s.setLaunchAtLogin(c.registered);
        s.step = 6;
        int closes = 0;
        BottomBarContent::forwardAction(s, [&] { ++closes; });
        EXPECT_TRUE(s.setupDone());
        EXPECT_EQ(s.step(), 0);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(fresh.loginItem.on, c.registeredAfter);
        EXPECT_EQ(s.launchAtLogin(), c.registeredAfter);
    }
}

} // namespace
} // namespace velotrine
