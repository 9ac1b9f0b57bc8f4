// Cards: white, rounded, bordered, their content inset by the padding and as wide as the column.
#include <gtest/gtest.h>

#include <QPainter>
#include <QVBoxLayout>

#include "UiTest.h"
#include "ui/design/Brand.h"
#include "ui/components/Card.h"

namespace velotrine {
namespace {

class Swatch : public QWidget {
public:
    Swatch() { setFixedHeight(20); setMinimumWidth(10); setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(CardTest, ContentIsInsetByThePaddingAndTheCardTakesTheColumnsWidth) {
    testing::ensureApplication();
    for (double padding : {16.0, 0.0}) {
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* swatch = new Swatch;
        auto* card = new Card(swatch, padding);
        layout->addWidget(card);
        layout->addStretch();
        QImage image = testing::render(column, QSize(400, 120));
        EXPECT_EQ(card->width(), 400) << padding;
        EXPECT_EQ(swatch->geometry(), QRect(int(padding), int(padding), int(400 - 2 * padding), 20)) << padding;
        // The border on the card's edge, the white fill inside, and clear corners.
        double middle = card->height() / 2.0;
        if (padding > 0) {
            EXPECT_TRUE(testing::near(testing::pixel(image, {0.5, middle}), Brand::line, 3)) << padding;
            EXPECT_TRUE(testing::near(testing::pixel(image, {padding / 2, middle}), Brand::white, 0)) << padding;
            // Outside the rounded corner the column shows through; on the straight edge, the border.
            EXPECT_TRUE(testing::near(testing::pixel(image, {1, 1}), Brand::white, 0)) << padding;
            EXPECT_TRUE(testing::near(testing::pixel(image, {200, 0.5}), Brand::line, 3)) << padding;
        } else {
            EXPECT_EQ(testing::pixel(image, {200, 10}), QColor(Qt::red)); // the content reaches the border
        }
    }
}

} // namespace
} // namespace velotrine
