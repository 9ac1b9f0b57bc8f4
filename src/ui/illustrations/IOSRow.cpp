#include "ui/illustrations/IOSRow.h"

#include <algorithm>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"

namespace velotrine {

namespace {

constexpr double spacing = 6;
constexpr double sideMargin = 9;
constexpr double endMargin = 7;
constexpr double spacerMinimum = 4;
constexpr double titleSize = 10.5;
constexpr double detailSize = 9.5;
constexpr double chevronSize = 8;
constexpr QSizeF switchSize{26, 16};
constexpr double knobInset = 2;
constexpr double knobShift = 5;
constexpr double highlightOpacity = 0.12;
constexpr double barWidth = 2.5;

QFont titleFont(bool highlight) { return Brand::system(titleSize, highlight ? QFont::DemiBold : QFont::Normal); }
QFont detailFont() { return Brand::system(detailSize); }

void drawSwitch(QPainter& painter, const QRectF& box, bool on) {
    painter.fillPath(ContinuousShape::rect(box, box.height() / 2),
                     on ? IllustrationColours::switchGreen : IllustrationColours::switchGrey);
    QRectF knob = box.adjusted(knobInset, knobInset, -knobInset, -knobInset);
    knob = QRectF(box.center().x() - knob.height() / 2 + (on ? knobShift : -knobShift), knob.top(), knob.height(), knob.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(IllustrationColours::white);
    painter.drawEllipse(knob);
}

} // namespace

double IOSRow::trailingWidth() const {
    double width = spacing + spacerMinimum;
    if (detail) width += spacing + IllustrationText::size(*detail, detailFont()).width();
    if (toggle) width += spacing + switchSize.width();
    if (chevron) width += spacing + IllustrationText::symbolSize(chevronSize).width();
    return width;
}

double IOSRow::titleWidth(double width) const {
    double room = std::max(0.0, width - 2 * sideMargin - trailingWidth());
    return std::min(room, IllustrationText::size(title, titleFont(highlight)).width());
}

double IOSRow::height(double width) const {
    double inner = IllustrationText::size(title, titleFont(highlight), std::max(1.0, titleWidth(width))).height();
    if (detail) inner = std::max(inner, IllustrationText::size(*detail, detailFont()).height());
    if (toggle) inner = std::max(inner, switchSize.height());
    if (chevron) inner = std::max(inner, IllustrationText::symbolSize(chevronSize).height());
    return inner + 2 * endMargin;
}

void IOSRow::draw(QPainter& painter, const QRectF& box) const {
    painter.fillRect(box, IllustrationColours::white);
    if (highlight) painter.fillRect(box, Brand::faded(Brand::blue, highlightOpacity));
    QRectF inner = box.adjusted(sideMargin, endMargin, -sideMargin, -endMargin);
    IllustrationText::draw(painter, QRectF(inner.left(), inner.top(), titleWidth(box.width()), inner.height()), title,
                           titleFont(highlight), IllustrationColours::black, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    // The parts on the right, from the right edge inwards.
    double right = inner.right();
    auto takeRight = [&](QSizeF size) {
        QRectF part(right - size.width(), inner.center().y() - size.height() / 2, size.width(), size.height());
        right -= size.width() + spacing;
        return part;
    };
    if (chevron) {
        QSizeF size = IllustrationText::symbolSize(chevronSize);
        IllustrationText::symbol(painter, takeRight(size), "chevron.right", chevronSize, IllustrationColours::chevronGrey);
    }
    if (toggle) drawSwitch(painter, takeRight(switchSize), *toggle);
    if (detail) {
        QSizeF size = IllustrationText::size(*detail, detailFont());
        IllustrationText::draw(painter, takeRight(size), *detail, detailFont(), IllustrationColours::systemGrey);
    }
    if (highlight) painter.fillRect(QRectF(box.left(), box.top(), barWidth, box.height()), Brand::blue);
}

} // namespace velotrine
