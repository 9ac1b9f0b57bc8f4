// Drawn as one widget so that the badge and the text can share their first baseline exactly.
#include "ui/components/NumberedLine.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "ui/design/Brand.h"

namespace velotrine {

NumberedLine::NumberedLine(int n, StyledText text, QWidget* parent)
    : QWidget(parent),
      number_(StyledText::plain(QString::number(n)), {Brand::mono(numberSize, QFont::Medium), Brand::ultramarine}),
      text_(std::move(text), {Brand::sans(textSize), Brand::ink, textLineSpacing}) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_.text().text());
}

void NumberedLine::setText(StyledText text) {
    if (text.text() == text_.text().text() && text.bold() == text_.text().bold()) return;
    text_.setText(std::move(text));
    setAccessibleName(text_.text().text());
    updateGeometry();
    update();
}

double NumberedLine::numberBaseline() const {
    QFontMetricsF metrics(number_.style().font);
    return (badgeSide - metrics.height()) / 2 + metrics.ascent();
}

double NumberedLine::badgeTop() const { return std::max(0.0, text_.firstBaseline() - numberBaseline()); }
double NumberedLine::textTop() const { return std::max(0.0, numberBaseline() - text_.firstBaseline()); }
double NumberedLine::textWidth(double width) const { return std::max(0.0, width - badgeSide - spacing); }

QSize NumberedLine::sizeHint() const {
    int width = static_cast<int>(std::ceil(badgeSide + spacing + text_.naturalWidth()));
    return QSize(width, heightForWidth(width));
}

QSize NumberedLine::minimumSizeHint() const {
    QSize natural = sizeHint();
    return QSize(static_cast<int>(std::ceil(badgeSide + spacing + text_.widestWord())), natural.height());
}

int NumberedLine::heightForWidth(int width) const {
    double height = std::max(badgeTop() + badgeSide, textTop() + text_.size(textWidth(width)).height());
    return static_cast<int>(std::ceil(height));
}

void NumberedLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF badge(0, badgeTop(), badgeSide, badgeSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Brand::faded(Brand::ultramarine, badgeOpacity));
    painter.drawEllipse(badge);
    double numberWidth = number_.naturalWidth();
    number_.draw(painter, QPointF(badge.center().x() - numberWidth / 2, badge.top() + numberBaseline() - number_.firstBaseline()),
                 numberWidth + 1);
    text_.draw(painter, QPointF(badgeSide + spacing, textTop()), textWidth(width()));
}

} // namespace velotrine
