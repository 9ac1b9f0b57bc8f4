// The overview page for faked states: its header, boxes, checklist rows, payment switch and
// footer as its model gives them, as drawn, and as they follow the state in place.
#include <optional>

#include <QTest>

#include "PageTest.h"
#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/FixButton.h"
#include "ui/components/NoticeBox.h"
#include "ui/components/StepHeader.h"
#include "ui/components/Switch.h"
#include "ui/components/SymbolLabel.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/ChecklistCard.h"
#include "ui/pages/ChecklistRow.h"
#include "ui/pages/OverviewModel.h"
#include "ui/pages/OverviewStep.h"
#include "ui/pages/PaymentsRow.h"

namespace velotrine {
namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;

class OverviewStepTest : public testing::PageTest {};

const OverviewModel::Location inApplications{true, ""};
const OverviewModel::Location inDownloads{false, "your Downloads folder"};

TEST_F(OverviewStepTest, HeaderBoxesAndFooterFollowHowFarSetupIs) {
    struct Case {
        const char* name;
        std::function<void(AppState&)> make;
        OverviewModel::Location location;
        std::string title;
        std::optional<std::string> problem; // the problem box's title
        bool paused;
        bool applications;
        std::optional<std::string> footer;
    } cases[] = {
        {"fresh install", testing::freshInstall, inApplications, "Let your AI use your iPhone", {}, false, false,
         "About five minutes. Each step turns green by itself when it's done."},
        {"set up once, a step undone", [](AppState& s) {
             testing::engineRunning(s);
             s.setupDone = true;
             s.bluetoothPerm = AppState::Perm::notAsked;
         },
         inApplications, "Setup", "The iPhone's cable is unplugged", false, false, {}},
        {"all done", testing::setupComplete, inApplications, "Your iPhone is ready", {}, false, false,
         "Velotrine stays in the menu bar. You can pause control there at any time."},
        {"all done, screen off", [](AppState& s) {
             testing::setupComplete(s);
             s.screenState = PhoneScreen::off;
         },
         inApplications, "Your AI can't use the iPhone right now", "The iPhone's screen is off", false, false, {}},
        {"never set up, engine starting", [](AppState& s) { s.engineUp = false; }, inApplications, "Let your AI use your iPhone", {},
         false, false,
         "About five minutes. Each step turns green by itself when it's done."},
        {"paused with a notice", [](AppState& s) {
             testing::setupComplete(s);
             s.screenState = PhoneScreen::locked;
             s.paused = true;
         },
         inApplications, "Your AI can't use the iPhone right now", "Your iPhone is locked", true, false, {}},
        {"outside Applications, next step 2", [](AppState& s) {
             testing::engineRunning(s);
         },
         inDownloads, "Setup", {}, false, true, "About five minutes. Each step turns green by itself when it's done."},
        {"outside Applications, next step 5", [](AppState& s) {
             testing::phoneReady(s);
             s.assistiveTouchOn = true;
         },
         inDownloads, "Setup", {}, false, false, "About five minutes. Each step turns green by itself when it's done."},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        c.make(fresh.state());
        const OverviewModel model = OverviewModel::of(fresh.state(), c.location);
        EXPECT_EQ(model.header.title, c.title) << c.name;
        EXPECT_EQ(model.header.eyebrow, c.title == "Let your AI use your iPhone" ? "Welcome" : "Overview") << c.name;
        EXPECT_EQ(model.problem ? std::optional(model.problem->title) : std::nullopt, c.problem) << c.name;
        EXPECT_EQ(model.paused.has_value(), c.paused) << c.name;
        EXPECT_EQ(model.notInApplications.has_value(), c.applications) << c.name;
        EXPECT_EQ(model.footer, c.footer) << c.name;
    }
}

TEST_F(OverviewStepTest, TheApplicationsBoxSaysWhereTheAppRunsOrWhyTheMoveFailed) {
    testing::engineRunning(state());
    auto box = OverviewModel::of(state(), inDownloads).notInApplications;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->detail, "It's running from your Downloads folder. Move it to Applications now, so your AI app can still find it after "
                           "you eject the disk image or clean up Downloads.");
    EXPECT_EQ(box->button, (FixAction{Fix::moveToApplications, "Move to Applications"}));
    state().moveError = "The copy in Applications couldn't be replaced.";
    EXPECT_EQ(OverviewModel::of(state(), inDownloads).notInApplications->detail, "The copy in Applications couldn't be replaced.");
    // A demo never shows it.
    auto demo = AppState::makeDemo();
    testing::engineRunning(*demo);
    EXPECT_FALSE(OverviewModel::of(*demo, inDownloads).notInApplications);
}

TEST_F(OverviewStepTest, RowsCarryTheNextStepsFixAProblemsFixOrAChevron) {
    // Bluetooth denied: step 1 is a problem and next (primary); the cable step waits with its own fix.
    testing::engineRunning(state());
    state().bluetoothPerm = AppState::Perm::denied;
    state().cameraPerm = AppState::Perm::denied; // step 2 a problem too, not next: secondary
    auto rows = OverviewModel::of(state(), inApplications).rows;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(rows[0].next);
    EXPECT_EQ(rows[0].button, (FixAction{Fix::bluetoothPrivacy, "Open Settings", true}));
    EXPECT_FALSE(rows[1].next);
    EXPECT_EQ(rows[1].button, (FixAction{Fix::cameraPrivacy, "Open Settings", false}));
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(rows[i].button) << "step " << i + 1; // waiting, not next: chevron
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[i].divider, i < 5) << "step " << i + 1;
}

TEST_F(OverviewStepTest, ThePaymentSwitchSaysWhatItDoesAndWaitsForAnotherEngine) {
    testing::engineRunning(state());
    auto on = OverviewModel::of(state(), inApplications).payments;
    EXPECT_EQ(on, (OverviewModel::Payments{true, true, "lock.shield.fill",
                                           "Before your AI pays, buys or sends money on the iPhone, Velotrine stops and asks you here on "
                                           "the Mac."}));
    app.prompt.answer = 1; // "Stop Asking"
    state().setAskBeforePayments(false);
    state().engineOwner = "Pocket Run";
    auto off = OverviewModel::of(state(), inApplications).payments;
    EXPECT_EQ(off, (OverviewModel::Payments{false, false, "lock.open.fill",
                                            "Off: your AI can pay, buy or send money on the iPhone without asking you."}));
}

TEST_F(OverviewStepTest, DrawnTheNextRowIsHighlightedInsideTheCardAndDividersStopShortOfTheMark) {
    testing::engineRunning(state()); // next step 2
    OverviewStep page(state(), [] { return inApplications; });
    const QImage image = testing::renderPage(page);
    const auto& rows = page.checklist().rows();
    const QRect next = testing::within(page, *rows[1]);
    const QRect other = testing::within(page, *rows[2]);
    EXPECT_TRUE(near(pixel(image, QPointF(next.left() + 1.5, next.center().y())), Brand::ultramarine, 3));
    EXPECT_TRUE(near(pixel(image, QPointF(next.left() + 8, next.top() + 3)), overWhite(Brand::ultramarine, 0.06), 2));
    EXPECT_TRUE(near(pixel(image, QPointF(other.left() + 1.5, other.center().y())), Brand::white, 2));
    // The card's corner stays clear of the bar: outside the rounded corner the page is white.
    const QRect card = testing::within(page, page.checklist());
    EXPECT_TRUE(near(pixel(image, QPointF(card.left() + 0.5, card.top() + 0.5)), Brand::white, 2));
    // The divider under row 2 starts 46 points in.
    const double dividerY = next.bottom() + 1.5;
    EXPECT_TRUE(near(pixel(image, QPointF(card.left() + ChecklistCard::dividerIndent + 10, dividerY)), Brand::line, 3));
    EXPECT_TRUE(near(pixel(image, QPointF(card.left() + ChecklistCard::dividerIndent - 10, dividerY)), Brand::white, 3));
    // Row 2 offers its fix in the primary style; row 3 shows the chevron.
    EXPECT_FALSE(rows[1]->button().isHidden());
    EXPECT_EQ(rows[1]->button().text(), "Allow screen access");
    EXPECT_TRUE(rows[1]->chevron().isHidden());
    EXPECT_TRUE(rows[2]->button().isHidden());
    EXPECT_FALSE(rows[2]->chevron().isHidden());
    // The header is the page's top; the card follows the header.
    EXPECT_EQ(testing::within(page, page.header()).top(), 0);
    EXPECT_EQ(page.header().title().text(), "Setup");
}

TEST_F(OverviewStepTest, DrawnThePaymentRowShowsTheSwitchAndTheLock) {
    testing::engineRunning(state());
    OverviewStep page(state(), [] { return inApplications; });
    QImage image = testing::renderPage(page);
    const PaymentsRow& row = page.payments();
    const QRect area = testing::within(page, row);
    EXPECT_EQ(area.top(), testing::within(page, page.checklist()).bottom() + 1 + OverviewStep::paymentsTopMargin);
    EXPECT_TRUE(near(pixel(image, QPointF(area.left() + 6, area.center().y())), Brand::tint, 2));
    const QRect track = testing::within(page, row.toggle());
    EXPECT_TRUE(near(pixel(image, QPointF(track.left() + 4, track.center().y())), Brand::ultramarine, 3)); // on
    EXPECT_EQ(row.icon().name(), "lock.shield.fill");
    EXPECT_EQ(row.icon().colour(), Brand::ultramarine);
    EXPECT_EQ(row.detail().block().style().colour, Brand::muted);

    // Turned off after the owner confirms: the amber open lock and sentence, the grey track.
    app.prompt.answer = 1; // "Stop Asking"
    QTest::mouseClick(&row.toggle(), Qt::LeftButton);
    EXPECT_FALSE(state().askBeforePayments());
    EXPECT_EQ(row.icon().name(), "lock.open.fill");
    EXPECT_EQ(row.icon().colour(), Brand::amber);
    EXPECT_EQ(row.detail().block().style().colour, Brand::amber);
    EXPECT_TRUE(row.toggle().isEnabled());
    state().engineOwner = "Pocket Run";
    EXPECT_FALSE(row.toggle().isEnabled());
}

TEST_F(OverviewStepTest, DrawnBoxesShowInOrderWithTheirButtons) {
    testing::setupComplete(state());
    state().phones = {}; // the cable unplugged: a notice with "Show me"
    state().paused = true;
    OverviewStep page(state(), [] { return inDownloads; });
    const QImage image = testing::renderPage(page);
    NoticeBox* problem = page.problem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->warning());
    EXPECT_EQ(problem->title().text(), "The iPhone's cable is unplugged");
    auto* show = problem->findChild<FixButton*>();
    ASSERT_TRUE(show);
    EXPECT_EQ(show->text(), "Show me");
    EXPECT_EQ(show->fix(), Fix::step(2));
    EXPECT_FALSE(page.paused().warning());
    const QRect problemArea = testing::within(page, *problem);
    const QRect pausedArea = testing::within(page, page.paused());
    const QRect applicationsArea = testing::within(page, page.notInApplications());
    EXPECT_LT(problemArea.top(), pausedArea.top());
    EXPECT_LT(pausedArea.top(), applicationsArea.top());
    EXPECT_TRUE(near(pixel(image, QPointF(problemArea.left() + 4, problemArea.top() + 4)), overWhite(Brand::amber, 0.07), 2));
    EXPECT_TRUE(near(pixel(image, QPointF(pausedArea.left() + 4, pausedArea.top() + 4)), overWhite(Brand::ultramarine, 0.07), 2));
    EXPECT_FALSE(page.showsFooter());

    // "Show me" runs its fix: the window moves to step 2.
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(state().step(), 2);
}

TEST_F(OverviewStepTest, ARowClickOpensItsStep) {
    testing::engineRunning(state());
    OverviewStep page(state(), [] { return inApplications; });
    testing::renderPage(page);
    ChecklistRow* row = page.checklist().rows()[3];
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    EXPECT_EQ(state().step(), 4);
}

TEST_F(OverviewStepTest, ThePageKeepsItsWidgetsAsTheStateChanges) {
    testing::setupComplete(state());
    OverviewStep page(state(), [] { return inApplications; });
    testing::renderPage(page);
    const StepHeader* header = &page.header();
    const std::vector<ChecklistRow*> rows = page.checklist().rows();
    const PaymentsRow* payments = &page.payments();
    const Switch* toggle = &page.payments().toggle();
    // A page just made shows its marks at once; a later change fades.
    EXPECT_EQ(rows[0]->icon().state(), CheckState::done);
    EXPECT_FALSE(rows[0]->icon().animating());

    state().screenState = PhoneScreen::off; // a notice without a button
    NoticeBox* problem = page.problem();
    ASSERT_TRUE(problem);
    state().screenState = PhoneScreen::locked; // another notice, still without a button: the same box, new texts
    EXPECT_EQ(page.problem(), problem);
    EXPECT_EQ(problem->title().text(), "Your iPhone is locked");
    state().screenState = PhoneScreen::awake;
    state().paused = true;
    state().paused = false;
    state().bluetoothPerm = AppState::Perm::denied;
    for (int tick = 0; tick < 5; ++tick) state().phones = state().phones(); // refreshes that change nothing

    EXPECT_EQ(&page.header(), header);
    EXPECT_EQ(page.checklist().rows(), rows);
    EXPECT_EQ(&page.payments(), payments);
    EXPECT_EQ(&page.payments().toggle(), toggle);
    EXPECT_EQ(page.header().title().text(), "Setup");
    EXPECT_EQ(rows[0]->icon().state(), CheckState::problem);
    EXPECT_TRUE(rows[0]->icon().animating());
    EXPECT_TRUE(rows[0]->next());
}

} // namespace
} // namespace velotrine
