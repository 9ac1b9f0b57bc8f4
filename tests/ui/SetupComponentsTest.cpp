// The setup pages' shared pieces as they draw: marks, status rows, headers, numbered lines, hints,
// notice boxes and fix buttons, for faked states.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include "UiTest.h"
#include "app/AppState.h"
#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/Hint.h"
#include "ui/components/NoticeBox.h"
#include "ui/components/NumberedLine.h"
#include "ui/components/StepHeader.h"
#include "ui/components/StyledButton.h"
#include "ui/design/Symbols.h"
#include "ui/components/TextLabel.h"

namespace velotrine {
namespace {

using testing::near;
using testing::overWhite;
using testing::pixel;

class SetupComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
};

// A point on the waiting ring, `turn` of the way round clockwise from three o'clock.
QPointF onRing(QPointF origin, double turn) {
    double radius = (CheckIcon::side - CheckIcon::ringWidth) / 2;
    double angle = 2 * std::numbers::pi * turn;
    return origin + QPointF(CheckIcon::side / 2 + radius * std::cos(angle), CheckIcon::side / 2 + radius * std::sin(angle));
}

// How many pixels of `area` show `colour`.
int pixelsNear(const QImage& image, const QRectF& area, QColor colour) {
    int count = 0;
    for (double y = area.top(); y < area.bottom(); y += 0.5) {
        for (double x = area.left(); x < area.right(); x += 0.5) count += near(pixel(image, {x, y}), colour, 10) ? 1 : 0;
    }
    return count;
}

TEST_F(SetupComponentsTest, CheckRowsShowTheirStateInTheMarkTitleAndDetail) {
    struct Case {
        CheckState state;
        std::optional<QString> detail;
        QColor title, detailColour;
        QColor markCentre;
    } cases[] = {
        {CheckState::done, std::nullopt, Brand::ink, Brand::muted, Brand::white}, // the white check in the green disc
        {CheckState::waiting, QString("Waiting for the phone"), Brand::faded(Brand::ink, 0.85), Brand::muted, Brand::white},
        {CheckState::problem, QString("The cable is unplugged."), Brand::faded(Brand::ink, 0.85), Brand::amber, Brand::amber},
    };
    for (const auto& c : cases) {
        CheckRow row(c.state, "Pair your iPhone", c.detail);
        QImage image = testing::render(row, QSize(400, row.heightForWidth(400)));
        const char* name = c.detail ? "with detail" : "without detail";
        EXPECT_EQ(row.title().block().style().colour, c.title) << name;
        EXPECT_EQ(row.showsDetail(), c.detail.has_value()) << name;
        if (c.detail) {
            EXPECT_EQ(row.detail().text(), *c.detail);
            EXPECT_EQ(row.detail().block().style().colour, c.detailColour);
            EXPECT_EQ(row.detail().y(), row.title().geometry().bottom() + 1 + CheckRow::lineGap);
        }
        // The mark at the top left under a 6-point margin, the title 12 points after it.
        EXPECT_EQ(row.icon().geometry(), QRect(0, CheckRow::verticalMargin, 20, 20));
        EXPECT_EQ(row.title().x(), 20 + CheckRow::spacing);
        EXPECT_EQ(row.height(), (c.detail ? row.detail().geometry().bottom() : row.title().geometry().bottom()) + 1 +
                                    CheckRow::verticalMargin);
        QPointF mark(0, CheckRow::verticalMargin);
        if (c.state == CheckState::waiting) {
            EXPECT_TRUE(near(pixel(image, onRing(mark, 0.15)), Brand::faint, 12)) << testing::name(pixel(image, onRing(mark, 0.15)));
            EXPECT_TRUE(near(pixel(image, onRing(mark, 0.6)), Brand::line, 6)) << testing::name(pixel(image, onRing(mark, 0.6)));
            EXPECT_TRUE(near(pixel(image, mark + QPointF(10, 10)), Brand::white, 0));
        } else {
            QColor disc = c.state == CheckState::done ? Brand::green : Brand::amber;
            EXPECT_TRUE(near(pixel(image, mark + QPointF(10, 2.5)), disc, 3)) << testing::name(pixel(image, mark + QPointF(10, 2.5)));
            EXPECT_GT(pixelsNear(image, QRectF(mark, QSizeF(20, 20)), Brand::white), 8) << "the white symbol in the disc";
        }
    }
}

TEST_F(SetupComponentsTest, MarksFadeOnlyIntoAndOutOfDone) {
    struct Case {
        CheckState from, to;
        bool animates;
    } cases[] = {
        {CheckState::waiting, CheckState::done, true},  {CheckState::done, CheckState::problem, true},
        {CheckState::problem, CheckState::done, true},  {CheckState::waiting, CheckState::problem, false},
        {CheckState::problem, CheckState::waiting, false}, {CheckState::done, CheckState::done, false},
    };
    for (const auto& c : cases) {
        CheckIcon icon(c.from);
        icon.setState(c.to);
        EXPECT_EQ(icon.animating(), c.animates) << int(c.from) << " to " << int(c.to);
        EXPECT_EQ(icon.state(), c.to);
    }
}

TEST_F(SetupComponentsTest, TheHeaderCapitalisesItsEyebrowAndWrapsItsLead) {
    const QString lead = "Velotrine talks to your iPhone over Bluetooth, the way a keyboard and a mouse would. Nothing is "
                         "installed on the phone, and it keeps working when the screen is locked.";
    StepHeader header("Step 1 of 6", "Allow Bluetooth", lead);
    testing::render(header, QSize(360, header.heightForWidth(360)));
    EXPECT_EQ(header.eyebrow().text(), "STEP 1 OF 6");
    EXPECT_EQ(header.eyebrow().block().style().colour, Brand::ultramarine);
    EXPECT_EQ(header.title().y(), header.eyebrow().geometry().bottom() + 1 + StepHeader::spacing);
    EXPECT_EQ(header.lead().y(), header.title().geometry().bottom() + 1 + StepHeader::spacing);
    EXPECT_EQ(header.height(), header.lead().geometry().bottom() + 1 + StepHeader::bottomMargin);
    // Three lines or more at this width, each with its 3 points of spacing, and never cut off.
    QFontMetricsF metrics(Brand::sans(16));
    EXPECT_GE(header.lead().height(), 3 * metrics.lineSpacing() + 2 * 3 - 1);
    EXPECT_EQ(header.lead().text(), lead);
}

TEST_F(SetupComponentsTest, BoldMarkupIsReadOnlyInTheAppsOwnLines) {
    struct Case {
        const char* line;
        const char* shown;
        std::vector<StyledText::Span> bold;
    } cases[] = {
        {"Open **Settings** and tap **Bluetooth**.", "Open Settings and tap Bluetooth.", {{5, 8}, {22, 9}}},
        {"No markup here.", "No markup here.", {}},
        {"An open **pair stays as written", "An open **pair stays as written", {}},
        {"**All bold**", "All bold", {{0, 8}}},
    };
    for (const auto& c : cases) {
        StyledText text = StyledText::markup(c.line);
        EXPECT_EQ(text.text().toStdString(), c.shown);
        EXPECT_EQ(text.bold(), c.bold) << c.line;
    }
    StyledText fromState = StyledText::plain("**Dana's** <b>phone</b>");
    EXPECT_EQ(fromState.text(), "**Dana's** <b>phone</b>");
    EXPECT_TRUE(fromState.bold().empty());
}

TEST_F(SetupComponentsTest, ANumberedLineSharesItsFirstBaselineAndWraps) {
    NumberedLine line(2, StyledText::markup("Tap **Velotrine** under Other Devices and wait for the pairing request to come up."));
    QImage image = testing::render(line, QSize(300, line.heightForWidth(300)));
    QFontMetricsF number(Brand::mono(12, QFont::Medium));
    double numberBaseline = line.badgeTop() + (NumberedLine::badgeSide - number.height()) / 2 + number.ascent();
    EXPECT_NEAR(numberBaseline, line.textTop() + line.text().firstBaseline(), 0.01);
    EXPECT_GT(line.height(), 2 * QFontMetricsF(Brand::sans(15)).height()); // wrapped
    // The badge: the accent at 8 % behind the number.
    QColor badge = pixel(image, {3.5, line.badgeTop() + 10});
    EXPECT_TRUE(near(badge, overWhite(Brand::ultramarine, 0.08), 2)) << testing::name(badge);
}

TEST_F(SetupComponentsTest, HintsWrapInsteadOfCuttingOff) {
    Hint hint("If the phone doesn't appear, turn Bluetooth off and on again on the iPhone and wait a few seconds.");
    EXPECT_EQ(hint.block().style().colour, Brand::muted);
    EXPECT_GT(hint.heightForWidth(150), 2 * hint.heightForWidth(2000));
}

TEST_F(SetupComponentsTest, NoticeBoxesByKindAndButtons) {
    struct Case {
        const char* name;
        NoticeBox::Options options;
        const char* symbol;
        QColor accent;
    } cases[] = {
        {"warning with buttons", {}, "exclamationmark.circle.fill", Brand::amber},
        {"information without buttons", {false, false}, "info.circle.fill", Brand::ultramarine},
        {"warning without buttons", {true, false}, "exclamationmark.circle.fill", Brand::amber},
    };
    for (const auto& c : cases) {
        auto* button = new StyledButton("Reconnect", PrimaryButton{});
        NoticeBox box("The iPhone's cable is unplugged", "Plug the cable back in; the picture comes back by itself.", {button},
                      c.options);
        QImage image = testing::render(box, QSize(500, box.heightForWidth(500)));
        EXPECT_EQ(box.look().symbol, c.symbol) << c.name;
        QColor background = pixel(image, {4, box.background().height() / 2});
        EXPECT_TRUE(near(background, overWhite(c.accent, 0.07), 2)) << c.name << ": " << testing::name(background);
        EXPECT_TRUE(near(pixel(image, {250, box.height() - 8.0}), Brand::white, 0)) << c.name << ": the margin below";
        EXPECT_EQ(box.title().x(), TintedBox::padding + Symbols::font(NoticeBox::iconSize).pixelSize() + TintedBox::spacing)
            << c.name;
        int bottom = box.detail().geometry().bottom() + 1;
        if (c.options.hasButtons) {
            EXPECT_EQ(button->y(), bottom + NoticeBox::lineGap + NoticeBox::buttonsTopMargin) << c.name;
            bottom = button->geometry().bottom() + 1;
        }
        EXPECT_EQ(box.background().height(), bottom + TintedBox::padding) << c.name;
    }
}

TEST_F(SetupComponentsTest, FixButtonsRunTheirFixAndOnlyTheTestWaitsForARunningTest) {
    auto state = AppState::makeDemo();
    FixButton step(*state, Fix::step(3), "Pair your iPhone");
    FixButton test(*state, Fix::test, "Run the test", false);
    FixButton reconnect(*state, Fix::reconnect, "Reconnect");
    QImage primary = testing::render(step);
    EXPECT_TRUE(near(pixel(primary, {4, step.height() / 2.0}), Brand::ultramarine, 2)) << "primary unless told otherwise";
    QImage secondary = testing::render(test);
    EXPECT_TRUE(near(pixel(secondary, {test.width() / 2.0, 0.5}), Brand::line, 3)) << "secondary when not primary";

    for (bool running : {true, false}) {
        state->test.running = running;
        EXPECT_EQ(test.isEnabled(), !running);
        EXPECT_TRUE(reconnect.isEnabled());
        EXPECT_TRUE(step.isEnabled());
    }
    step.show();
    QTest::mouseClick(&step, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(state->step(), 3);
}

} // namespace
} // namespace velotrine
