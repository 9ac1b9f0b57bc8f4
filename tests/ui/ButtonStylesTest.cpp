// The three button styles as they draw and take clicks: fills, borders, label colours and fades.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "UiTest.h"
#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/StyledButton.h"

namespace velotrine {
namespace {

using testing::overWhite;

class ButtonStylesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }
};

// The colour of the label's strongest pixel: the one furthest from white.
QColor labelInk(const QImage& image) {
    QColor best = Qt::white;
    int bestDistance = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            int distance = 3 * 255 - c.red() - c.green() - c.blue();
            if (distance > bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
    }
    return best;
}

TEST_F(ButtonStylesTest, FillsBordersAndFades) {
    struct Case {
        const char* name;
        AnyButtonStyle style;
        bool widgetEnabled;
        bool pressed;
        QColor margin; // the colour inside the margin, beside the label
        QColor edge;   // the colour on the top edge, half-way along
    } cases[] = {
        {"primary", PrimaryButton{}, true, false, Brand::ultramarine, Brand::ultramarine},
        {"primary not enabled", PrimaryButton{false}, true, false, Brand::faint, Brand::faint},
        {"primary disabled", PrimaryButton{}, false, false, overWhite(Brand::ultramarine, 0.4), overWhite(Brand::ultramarine, 0.4)},
        {"primary pressed", PrimaryButton{}, true, true, overWhite(Brand::ultramarine, 0.85), overWhite(Brand::ultramarine, 0.85)},
        {"primary pressed and disabled", PrimaryButton{}, false, true, overWhite(Brand::ultramarine, 0.85 * 0.4),
         overWhite(Brand::ultramarine, 0.85 * 0.4)},
        {"secondary", SecondaryButton{}, true, false, Brand::white, Brand::line},
        {"secondary disabled", SecondaryButton{}, false, false, Brand::white, overWhite(Brand::line, 0.4)},
        {"secondary pressed", SecondaryButton{}, true, true, Brand::white, overWhite(Brand::line, 0.75)},
    };
    for (auto& c : cases) {
        StyledButton button("Continue", c.style);
        button.setEnabled(c.widgetEnabled);
        button.setDown(c.pressed);
        QImage image = testing::render(button);
        QSizeF size = button.size();
        QColor margin = testing::pixel(image, {5, size.height() / 2});
        QColor edge = testing::pixel(image, {size.width() / 2, 0.5});
        EXPECT_TRUE(testing::near(margin, c.margin, 3)) << c.name << ": " << testing::name(margin);
        EXPECT_TRUE(testing::near(edge, c.edge, 3)) << c.name << ": " << testing::name(edge);
    }
}

TEST_F(ButtonStylesTest, LabelsAndTheirMargins) {
    struct Case {
        const char* name;
        AnyButtonStyle style;
        bool widgetEnabled;
        bool pressed;
        QFont font;
        QColor ink; // the label's strongest colour
        QSizeF margins;
    } cases[] = {
        {"primary", PrimaryButton{}, true, false, Brand::sans(14, QFont::DemiBold), Brand::ultramarine, {36, 18}},
        {"secondary", SecondaryButton{}, true, false, Brand::sans(14, QFont::DemiBold), Brand::ink, {32, 16}},
        {"link", LinkButton{}, true, false, Brand::sans(13, QFont::DemiBold), Brand::ultramarine, {0, 0}},
        {"link disabled keeps its colour", LinkButton{}, false, false, Brand::sans(13, QFont::DemiBold), Brand::ultramarine, {0, 0}},
        {"link pressed", LinkButton{}, true, true, Brand::sans(13, QFont::DemiBold), overWhite(Brand::ultramarine, 0.6), {0, 0}},
    };
    for (auto& c : cases) {
        StyledButton button("Switch to Velotrine", c.style);
        button.setEnabled(c.widgetEnabled);
        button.setDown(c.pressed);
        QFontMetricsF metrics(c.font);
        EXPECT_NEAR(button.sizeHint().width(), metrics.horizontalAdvance("Switch to Velotrine") + c.margins.width(), 1) << c.name;
        EXPECT_NEAR(button.sizeHint().height(), metrics.height() + c.margins.height(), 1) << c.name;
        QColor ink = labelInk(testing::render(button));
        // The primary label is white on the accent: its strongest pixel is the fill.
        EXPECT_TRUE(testing::near(ink, c.ink, 8)) << c.name << ": " << testing::name(ink);
    }
}

TEST_F(ButtonStylesTest, TheMarginTakesClicksAndOnlyADisabledWidgetRefusesThem) {
    struct Case {
        const char* name;
        AnyButtonStyle style;
        bool widgetEnabled;
        int clicks;
    } cases[] = {
        {"primary", PrimaryButton{}, true, 1},
        {"primary not enabled can still be clicked", PrimaryButton{false}, true, 1},
        {"secondary", SecondaryButton{}, true, 1},
        {"disabled primary", PrimaryButton{}, false, 0},
        {"disabled secondary", SecondaryButton{}, false, 0},
    };
    for (auto& c : cases) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new StyledButton("OK", c.style);
        layout->addWidget(button);
        button->setEnabled(c.widgetEnabled);
        window.show();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3)); // the corner of the margin
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
    }
}

} // namespace
} // namespace velotrine
