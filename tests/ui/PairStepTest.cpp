// The pairing page for faked states: the connection and matching checks, the "Match again"
// button and the names in the instructions, as the model gives them and as drawn.
#include <QTest>

#include "PageTest.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/Hint.h"
#include "ui/components/NumberedLine.h"
#include "ui/illustrations/BluetoothIllustration.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/PairingModel.h"
#include "ui/pages/PairStep.h"

namespace velotrine {
namespace {

class PairStepTest : public testing::PageTest {};

const std::string pointerAdvice =
    "Keep the iPhone unlocked with AssistiveTouch on (next step). Velotrine moves the pointer a little to recognise it.";

TEST_F(PairStepTest, ChecksAndTheMatchButtonFollowTheHostsAndTheWay) {
    struct Case {
        const char* name;
        std::function<void(AppState&)> make;
        CheckLine connection;
        std::optional<CheckLine> matching;
        bool matchAgain;
    } cases[] = {
        {"Bluetooth not ready", [](AppState&) {}, {CheckState::waiting, "Waiting for your iPhone\u2026", "Do step 1 first."},
         CheckLine{CheckState::waiting, "Matching Bluetooth to the screen"}, false},
        {"ready, no host", testing::engineRunning,
         {CheckState::waiting, "Waiting for your iPhone\u2026",
          "Not listed under Other Devices? Keep the iPhone's Bluetooth page open for a few seconds."},
         CheckLine{CheckState::waiting, "Matching Bluetooth to the screen"}, false},
        {"host not matched to the cable's screen", [](AppState& s) {
             testing::engineRunning(s);
             s.hosts = {"AA:BB"};
             s.phones = {AppState::Phone{"SIM-IPHONE-1", "iPhone", false, 1179, 2556, 0.1}};
         },
         {CheckState::done, "Connected"}, CheckLine{CheckState::waiting, "Matching Bluetooth to the screen", pointerAdvice}, true},
        {"matched", testing::phoneReady, {CheckState::done, "Connected"}, CheckLine{CheckState::done, "Matched to the screen"}, false},
        {"AirPlay, host not matched", [](AppState& s) {
             testing::engineRunning(s);
             s.linkChoice = AppState::Link::airplay;
             s.hosts = {"AA:BB", "CC:DD"};
         },
         {CheckState::done, "Connected"}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        c.make(fresh.state());
        const PairingModel model = PairingModel::of(fresh.state());
        EXPECT_EQ(model.connection, c.connection) << c.name;
        EXPECT_EQ(model.matching, c.matching) << c.name;
        EXPECT_EQ(model.matchAgain, c.matchAgain) << c.name;
    }
}

TEST_F(PairStepTest, DrawnTheNamesTheChecksAndThePictureFrame) {
    testing::engineRunning(state());
    state().bluetoothState = "advertising as Kitchen Keys";
    state().hosts = {"AA:BB"};
    state().phones = {AppState::Phone{"SIM-IPHONE-1", "iPhone", false, 1179, 2556, 0.1}};
    PairStep page(state());
    testing::renderPage(page);
    EXPECT_EQ(page.nameLine().text().text().text(), "Under Other Devices, tap Kitchen Keys.");
    EXPECT_EQ(page.hint().text().toStdString(), "Once paired, it may be listed under My Devices with this Mac's name, \u201C" +
                                                    state().macName() +
                                                    "\u201D. Listed there but Not Connected? Tap \u24D8 \u203A Forget This Device and "
                                                    "pair again.");
    EXPECT_FALSE(page.matching().isHidden());
    EXPECT_FALSE(page.matchAgain().isHidden());
    EXPECT_EQ(page.matchAgain().fix(), Fix::reconnect);
    const QRect row = testing::within(page, page.instructions());
    EXPECT_EQ(testing::within(page, page.instructions().illustration()), QRect(testing::pageWidth - 170, row.top(), 170, 340));
    EXPECT_EQ(testing::within(page, page.picture()), testing::pictureArea(row.top()));
    EXPECT_EQ(page.picture().name(), "Kitchen Keys");
    // The card 6 points below the hint (plus the column's 12), the button 12 below the card.
    const QRect hint = testing::within(page, page.hint());
    const QRect connection = testing::within(page, page.connection());
    EXPECT_EQ(connection.top(), hint.bottom() + 1 + InstructionsRow::lineSpacing + PairStep::cardTopMargin + 16);
    EXPECT_EQ(testing::within(page, page.matchAgain()).left(), 0);

    // A new name reaches the line in place; switching to AirPlay drops the matching row and the button.
    const NumberedLine* line = &page.nameLine();
    state().bluetoothState = "advertising as Den";
    EXPECT_EQ(&page.nameLine(), line);
    EXPECT_EQ(page.nameLine().text().text().text(), "Under Other Devices, tap Den.");
    EXPECT_EQ(page.picture().name(), "Den");
    state().linkChoice = AppState::Link::airplay;
    EXPECT_TRUE(page.matching().isHidden());
    EXPECT_TRUE(page.matchAgain().isHidden());
}

TEST_F(PairStepTest, WithoutANameTheProgramsOwnIsListed) {
    testing::engineRunning(state());
    state().bluetoothState = "powered on";
    EXPECT_EQ(PairingModel::of(state()).advertisedName, "Velotrine");
}

} // namespace
} // namespace velotrine
