// The Bluetooth page for faked states: its two checks, its one fix and the permission hint, as
// the model gives them and as drawn.
#include <QTest>

#include "PageTest.h"
#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/BluetoothModel.h"
#include "ui/pages/BluetoothStep.h"

namespace velotrine {
namespace {

using testing::near;
using testing::pixel;
using Perm = AppState::Perm;

class BluetoothStepTest : public testing::PageTest {};

const std::string deniedDetail =
    "It was switched off. In System Settings \u203A Privacy & Security \u203A Bluetooth, switch on Velotrine, then come back.";
const std::string offDetail = "Bluetooth is off on this Mac. Turn it on in Control Center or System Settings.";

TEST_F(BluetoothStepTest, ChecksFixAndHintFollowThePermissionAndThePower) {
    struct Case {
        const char* name;
        std::function<void(AppState&)> make;
        CheckLine permission;
        CheckLine power;
        std::optional<FixAction> fix;
        bool hint;
    } cases[] = {
        {"not asked", [](AppState& s) { s.bluetoothPerm = Perm::notAsked; },
         {CheckState::waiting, "Allow Velotrine to use Bluetooth"}, {CheckState::waiting, "Bluetooth is on"},
         FixAction{Fix::allowBluetooth, "Allow Bluetooth"}, false},
        {"asked, no answer yet", [](AppState& s) {
             s.bluetoothPerm = Perm::notAsked;
             s.bluetoothRequested = true;
         },
         {CheckState::waiting, "Allow Velotrine to use Bluetooth"}, {CheckState::waiting, "Bluetooth is on"},
         FixAction{Fix::allowBluetooth, "Allow Bluetooth"}, true},
        {"asked and granted", [](AppState& s) {
             testing::engineRunning(s);
             s.bluetoothRequested = true;
         },
         {CheckState::done, "Bluetooth allowed"}, {CheckState::done, "Bluetooth is on and ready"}, std::nullopt, false},
        {"denied", [](AppState& s) { s.bluetoothPerm = Perm::denied; },
         {CheckState::problem, "Allow Velotrine to use Bluetooth", deniedDetail}, {CheckState::waiting, "Bluetooth is on"},
         FixAction{Fix::bluetoothPrivacy, "Open Settings"}, false},
        {"denied, another engine serves", [](AppState& s) {
             testing::engineRunning(s);
             s.bluetoothPerm = Perm::denied;
             s.engineOwner = "Pocket Run";
         },
         {CheckState::done, "Bluetooth allowed"}, {CheckState::done, "Bluetooth is on and ready"}, std::nullopt, false},
        {"power off, any case", [](AppState& s) {
             s.bluetoothPerm = Perm::granted;
             s.bluetoothState = "Powered OFF";
         },
         {CheckState::done, "Bluetooth allowed"}, {CheckState::problem, "Bluetooth is on", offDetail},
         FixAction{Fix::bluetoothSettings, "Open Bluetooth Settings"}, false},
    };
    for (const auto& c : cases) {
        testing::FakeApp fresh;
        c.make(fresh.state());
        const BluetoothModel model = BluetoothModel::of(fresh.state());
        EXPECT_EQ(model.permission, c.permission) << c.name;
        EXPECT_EQ(model.power, c.power) << c.name;
        EXPECT_EQ(model.fix, c.fix) << c.name;
        EXPECT_EQ(model.permissionHint, c.hint) << c.name;
        EXPECT_EQ(model.otherEngine, fresh.state().usingOtherEngine()) << c.name;
    }
}

TEST_F(BluetoothStepTest, DrawnTheCardTheButtonAndTheHintStackUnderTheHeader) {
    state().bluetoothPerm = Perm::notAsked;
    state().bluetoothRequested = true;
    BluetoothStep page(state());
    const QImage image = testing::renderPage(page);
    EXPECT_FALSE(page.otherEngine());
    const QRect permission = testing::within(page, page.permission());
    const QRect button = testing::within(page, page.fix());
    const QRect hint = testing::within(page, page.hint());
    // Card (16 points of margin) around the rows, 20 points below it the button, 12 below that the hint.
    EXPECT_EQ(permission.left(), 16);
    EXPECT_EQ(button.left(), 0);
    EXPECT_EQ(button.top(), testing::within(page, page.power()).bottom() + 1 + 16 + BluetoothStep::cardBottomMargin);
    EXPECT_EQ(hint.top(), button.bottom() + 1 + BluetoothStep::hintTopMargin);
    EXPECT_TRUE(near(pixel(image, QPointF(button.left() + 4, button.center().y())), Brand::ultramarine, 3)); // primary
    EXPECT_EQ(page.fix().text(), "Allow Bluetooth");
    EXPECT_EQ(page.hint().text(), "macOS asks: \u201CVelotrine would like to use Bluetooth.\u201D Click Allow.");
    EXPECT_EQ(page.hint().block().style().colour, Brand::muted);

    // Granted: both rows turn green in place, the button and the hint go.
    const CheckRow* row = &page.permission();
    testing::engineRunning(state());
    EXPECT_EQ(&page.permission(), row);
    EXPECT_EQ(page.permission().icon().state(), CheckState::done);
    EXPECT_TRUE(page.fix().isHidden());
    EXPECT_FALSE(page.showsHint());

    // Another engine: its notice shows above the card, and the same notice stays while it serves.
    state().engineOwner = "Pocket Run";
    QWidget* notice = page.otherEngine();
    ASSERT_TRUE(notice);
    state().bluetoothState = "connected";
    EXPECT_EQ(page.otherEngine(), notice);
    state().engineOwner = "Velotrine";
    EXPECT_FALSE(page.otherEngine());
}

TEST_F(BluetoothStepTest, TheButtonRunsTheFixOfTheMoment) {
    state().bluetoothPerm = Perm::denied;
    BluetoothStep page(state());
    testing::renderPage(page);
    EXPECT_EQ(page.fix().fix(), Fix::bluetoothPrivacy);
    QTest::mouseClick(&page.fix(), Qt::LeftButton);
    ASSERT_EQ(app.opened.size(), 1u);
}

} // namespace
} // namespace velotrine
