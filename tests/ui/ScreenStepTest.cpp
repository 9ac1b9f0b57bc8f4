// The screen-source page for faked states: the two ways, the cable's and AirPlay's checks and
// buttons as the model gives them, and the page as drawn and clicked.
#include <QTest>

#include "PageTest.h"
#include "ui/design/Brand.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/NumberedLine.h"
#include "ui/components/StyledButton.h"
#include "ui/illustrations/MirroringIllustration.h"
#include "ui/illustrations/TrustIllustration.h"
#include "ui/components/SymbolLabel.h"
#include "ui/pages/AirPlayInstructions.h"
#include "ui/pages/CableInstructions.h"
#include "ui/pages/ChoiceCard.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/ScreenModel.h"
#include "ui/pages/ScreenStep.h"

namespace velotrine {
namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;
using Perm = AppState::Perm;

class ScreenStepTest : public testing::PageTest {};

const AppState::Phone phone{"SIM-IPHONE-1", "Ada's iPhone", true, 1179, 2556, 0.1};

TEST_F(ScreenStepTest, TheCablesChecksAndFix) {
    const std::string untrusted =
        "The iPhone is plugged in, but it hasn't shared its screen yet. Unlock it and tap Trust. If this Mac asks whether to allow the "
        "accessory to connect, click Allow.";
    struct Case {
        const char* name;
        std::function<void(AppState&)> make;
        CheckLine access;
        CheckLine phone;
        std::optional<FixAction> fix;
    } cases[] = {
        {"nothing yet", [](AppState&) {}, {CheckState::waiting, "Screen access allowed"},
         {CheckState::waiting, "Looking for your iPhone\u2026",
          "Nothing on the cable yet. If the iPhone is plugged in and unlocked, try another cable: some only charge."},
         FixAction{Fix::allowCamera, "Allow screen access"}},
        {"camera denied, plugged in, not trusted", [](AppState& s) {
             s.cameraPerm = Perm::denied;
             s.usbPlugged = {"iPhone"};
         },
         {CheckState::problem, "Screen access allowed", "Switch on Velotrine in System Settings \u203A Privacy & Security \u203A Camera."},
         {CheckState::problem, "iPhone plugged in", untrusted}, FixAction{Fix::cameraPrivacy, "Open Camera privacy settings"}},
        {"another engine, camera denied", [](AppState& s) {
             s.engineUp = true;
             s.engineOwner = "Pocket Run";
             s.cameraPerm = Perm::denied;
             s.phones = {phone};
         },
         {CheckState::done, "Screen access allowed"}, {CheckState::done, "Ada's iPhone found"}, std::nullopt},
        {"screen off", [](AppState& s) {
             s.cameraPerm = Perm::granted;
             s.phones = {phone};
             s.screenState = PhoneScreen::off;
         },
         {CheckState::done, "Screen access allowed"}, {CheckState::problem, "Ada's iPhone found", "Its screen is off. Wake it and unlock it."},
         std::nullopt},
        {"locked", [](AppState& s) {
             s.cameraPerm = Perm::granted;
             s.phones = {phone};
             s.screenState = PhoneScreen::locked;
         },
         {CheckState::done, "Screen access allowed"}, {CheckState::problem, "Ada's iPhone found", "It's locked. Unlock it."}, std::nullopt},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        c.make(fresh.state());
        const auto cable = ScreenModel::of(fresh.state()).cable;
        EXPECT_EQ(cable.screenAccess, c.access) << c.name;
        EXPECT_EQ(cable.phone, c.phone) << c.name;
        EXPECT_EQ(cable.fix, c.fix) << c.name;
    }
}

TEST_F(ScreenStepTest, AirPlaysChecksAndButtons) {
    struct Case {
        const char* name;
        std::optional<bool> receiverOn;
        Perm recording;
        bool window;
        CheckState receiver, recordingState, mirroring;
        bool receiverDetail;
        bool settingsButton, recordingButtons;
    } cases[] = {
        {"nothing known", std::nullopt, Perm::unknown, false, CheckState::waiting, CheckState::waiting, CheckState::waiting, false, true, true},
        {"receiver off", false, Perm::denied, false, CheckState::problem, CheckState::waiting, CheckState::waiting, true, true, true},
        {"all on, not mirrored yet", true, Perm::granted, false, CheckState::done, CheckState::done, CheckState::waiting, false, false, false},
        {"mirrored", true, Perm::granted, true, CheckState::done, CheckState::done, CheckState::done, false, false, false},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        fresh.state().linkChoice = AppState::Link::airplay;
        fresh.state().airplayReceiverOn = c.receiverOn;
        fresh.state().screenPerm = c.recording;
        if (c.window) fresh.state().airplayWindow = "iPhone Mirroring";
        const auto airplay = ScreenModel::of(fresh.state()).airplay;
        EXPECT_EQ(airplay.receiver.state, c.receiver) << c.name;
        EXPECT_EQ(airplay.receiver.detail.has_value(), c.receiverDetail) << c.name;
        EXPECT_EQ(airplay.recording.state, c.recordingState) << c.name;
        EXPECT_EQ(airplay.recording.detail.has_value(), c.recording != Perm::granted) << c.name;
        EXPECT_EQ(airplay.mirroring.state, c.mirroring) << c.name;
        EXPECT_EQ(airplay.mirroring.title, c.window ? "Your iPhone's screen is showing" : "Waiting for Screen Mirroring\u2026") << c.name;
        EXPECT_EQ(airplay.receiverSettings, c.settingsButton) << c.name;
        EXPECT_EQ(airplay.allowRecording, c.recordingButtons) << c.name;
    }
}

TEST_F(ScreenStepTest, DrawnTheChosenCardAndItsWayWithThePictureAtTheTrailingEdge) {
    ScreenStep page(state(), [](double) {});
    QImage image = testing::renderPage(page);
    // No stored choice: the cable.
    EXPECT_TRUE(page.cableCard().selected());
    EXPECT_FALSE(page.airplayCard().selected());
    EXPECT_FALSE(page.cable().isHidden());
    EXPECT_TRUE(page.airplay().isHidden());
    const QRect cable = testing::within(page, page.cableCard());
    const QRect airplay = testing::within(page, page.airplayCard());
    EXPECT_LE(std::abs(cable.width() - airplay.width()), 1);
    EXPECT_EQ(airplay.left(), cable.right() + 1 + ScreenStep::cardSpacing);
    EXPECT_EQ(airplay.right(), testing::pageWidth - 1);
    EXPECT_TRUE(near(pixel(image, QPointF(cable.left() + 0.75, cable.center().y())), Brand::ultramarine, 3));
    EXPECT_TRUE(near(pixel(image, QPointF(cable.left() + 6, cable.top() + 6)), overWhite(Brand::ultramarine, 0.05), 2));
    EXPECT_TRUE(near(pixel(image, QPointF(airplay.left() + 0.5, airplay.center().y())), Brand::line, 3));
    EXPECT_TRUE(near(pixel(image, QPointF(airplay.left() + 6, airplay.top() + 6)), Brand::white, 2));
    EXPECT_EQ(page.cableCard().radio().name(), "largecircle.fill.circle");
    EXPECT_EQ(page.airplayCard().radio().name(), "circle");
    // The instructions 22 points under the cards; the picture's frame against the trailing edge, level with them.
    const QRect row = testing::within(page, page.instructions());
    EXPECT_EQ(row.top(), std::max(cable.bottom(), airplay.bottom()) + 1 + ScreenStep::cardsBottomMargin);
    const QRect picture = testing::within(page, page.instructions().illustration());
    EXPECT_EQ(picture, QRect(testing::pageWidth - 170, row.top(), 170, 340));
    EXPECT_EQ(testing::within(page, page.cable()).right() + 1 + InstructionsRow::gap, picture.left());
    // The trust alert for the cable, its bezel in ink.
    EXPECT_FALSE(page.trust().isHidden());
    EXPECT_TRUE(page.mirroring().isHidden());
    const QRect phone = testing::within(page, page.trust());
    EXPECT_EQ(phone, testing::pictureArea(row.top()));
    EXPECT_TRUE(near(pixel(image, QPointF(phone.left() + 2, phone.center().y())), Brand::ink, 3));

    // A click on the AirPlay card chooses it: its instructions replace the cable's, in place.
    const CableInstructions* cableWay = &page.cable();
    QTest::mouseClick(&page.airplayCard(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(state().linkChoice(), AppState::Link::airplay);
    EXPECT_TRUE(page.airplayCard().selected());
    EXPECT_TRUE(page.cable().isHidden());
    EXPECT_FALSE(page.airplay().isHidden());
    EXPECT_EQ(&page.cable(), cableWay);
    EXPECT_TRUE(page.trust().isHidden());
    EXPECT_FALSE(page.mirroring().isHidden());
    EXPECT_EQ(page.mirroring().macName().toStdString(), state().macName());
    EXPECT_EQ(testing::within(page, page.mirroring()), testing::pictureArea(row.top()));
}

TEST_F(ScreenStepTest, AirPlaysButtonsStandInOrderAndReopenRelaunchesSoon) {
    std::vector<double> relaunches;
    state().linkChoice = AppState::Link::airplay;
    ScreenStep page(state(), [&](double seconds) { relaunches.push_back(seconds); });
    testing::renderPage(page);
    const AirPlayInstructions& way = page.airplay();
    const QRect settings = testing::within(page, way.receiverSettings());
    const QRect allow = testing::within(page, way.allowRecording());
    const QRect reopen = testing::within(page, way.reopen());
    EXPECT_EQ(allow.left(), settings.right() + 1 + AirPlayInstructions::buttonSpacing);
    EXPECT_EQ(allow.center().y(), settings.center().y());
    // The column is too narrow for the third: it goes on below the first, none is cut off.
    const int column = testing::within(page, way).right();
    EXPECT_LE(allow.right(), column);
    EXPECT_EQ(reopen.left(), settings.left());
    EXPECT_EQ(reopen.top(), allow.bottom() + 1 + AirPlayInstructions::buttonSpacing);
    EXPECT_EQ(way.receiverSettings().fix(), Fix::airplaySettings);
    EXPECT_EQ(way.allowRecording().fix(), Fix::allowScreenRecording);
    QTest::mouseClick(&way.reopen(), Qt::LeftButton);
    EXPECT_EQ(relaunches, std::vector<double>{0.2});

    // The menu path and the Mac's name stand in bold in the third line, the name read as plain text.
    const StyledText& line = way.mirroringLine().text().text();
    const std::string path = "Control Center \u203A Screen Mirroring \u203A " + state().macName();
    EXPECT_EQ(line.text().toStdString(), "On the iPhone: " + path + ". Same Wi\u2011Fi on both.");
    EXPECT_EQ(line.bold(), (std::vector<StyledText::Span>{{15, static_cast<int>(QString::fromStdString(path).size())}}));

    // Receiver on and recording allowed: no buttons.
    state().airplayReceiverOn = true;
    state().screenPerm = Perm::granted;
    EXPECT_TRUE(way.receiverSettings().isHidden());
    EXPECT_TRUE(way.allowRecording().isHidden());
    EXPECT_TRUE(way.reopen().isHidden());
}

TEST_F(ScreenStepTest, ANameFromTheSystemIsNeverReadAsMarkup) {
    const StyledText line = StyledText::markup("Under **Other Devices**, tap ") + StyledText::bold("My **Mac**") + StyledText::plain(".");
    EXPECT_EQ(line.text(), "Under Other Devices, tap My **Mac**.");
    EXPECT_EQ(line.bold(), (std::vector<StyledText::Span>{{6, 13}, {25, 10}}));
}

} // namespace
} // namespace velotrine
