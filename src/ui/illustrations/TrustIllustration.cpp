#include "ui/illustrations/TrustIllustration.h"

#include <algorithm>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"
#include "ui/illustrations/ScreenColumn.h"

namespace velotrine {

namespace {

constexpr double spacing = 8; // the toolkit's default spacing in a column
constexpr double topGap = 70;
constexpr double alertMargin = 12;
constexpr double alertSpacing = 6;
constexpr double alertRadius = 14;
constexpr double titleSize = 11;
constexpr double messageSize = 8;
constexpr double secondaryOpacity = 0.55;
constexpr double separatorHeight = 1;
constexpr double buttonSpacing = 8; // the toolkit's default spacing in a row
constexpr double buttonSize = 11;
constexpr double trustMargin = 3;
constexpr double trustRadius = 5;
constexpr double highlightOpacity = 0.12;
// The cable hangs from the phone's bottom centre, its lower end this far below the phone.
constexpr double cableDrop = 52;
constexpr QSizeF plugSize{22, 14};
constexpr double plugRadius = 2;
constexpr double plugWhite = 0.75;
constexpr QSizeF leadSize{6, 40};
constexpr double leadWhite = 0.82;

const QString title = QStringLiteral("Trust This Computer?");
const QString message = QStringLiteral("Your settings and data will be accessible from this computer when connected.");

QFont titleFont() { return Brand::system(titleSize, QFont::DemiBold); }
QFont messageFont() { return Brand::system(messageSize); }
QFont trustFont() { return Brand::system(buttonSize, QFont::DemiBold); }
QFont dontTrustFont() { return Brand::system(buttonSize); }

double buttonsHeight() {
    return std::max(IllustrationText::size(QStringLiteral("Trust"), trustFont()).height() + 2 * trustMargin,
                    IllustrationText::size(QStringLiteral("Don't Trust"), dontTrustFont()).height());
}

double alertHeight(double width) {
    double inner = width - 2 * alertMargin;
    return 2 * alertMargin + IllustrationText::size(title, titleFont()).height() + alertSpacing +
           IllustrationText::size(message, messageFont(), inner).height() + alertSpacing + separatorHeight + alertSpacing + buttonsHeight();
}

void drawButtons(QPainter& painter, const QRectF& box) {
    double half = (box.width() - buttonSpacing) / 2;
    QRectF trust(box.left(), box.top(), half, box.height());
    QRectF dontTrust(box.right() - half, box.top(), half, box.height());
    painter.fillPath(ContinuousShape::rect(trust, trustRadius), Brand::faded(Brand::blue, highlightOpacity));
    IllustrationText::draw(painter, trust, QStringLiteral("Trust"), trustFont(), IllustrationColours::systemBlue, Qt::AlignCenter);
    IllustrationText::draw(painter, dontTrust, QStringLiteral("Don't Trust"), dontTrustFont(), IllustrationColours::systemBlue, Qt::AlignCenter);
}

void drawAlert(QPainter& painter, const QRectF& box) {
    painter.fillPath(ContinuousShape::rect(box, alertRadius), IllustrationColours::white);
    QRectF inner = box.adjusted(alertMargin, alertMargin, -alertMargin, -alertMargin);
    double y = inner.top();
    double titleHeight = IllustrationText::size(title, titleFont()).height();
    IllustrationText::draw(painter, QRectF(inner.left(), y, inner.width(), titleHeight), title, titleFont(), IllustrationColours::black,
                           Qt::AlignCenter);
    y += titleHeight + alertSpacing;
    double messageHeight = IllustrationText::size(message, messageFont(), inner.width()).height();
    IllustrationText::draw(painter, QRectF(inner.left(), y, inner.width(), messageHeight), message, messageFont(),
                           Brand::faded(IllustrationColours::black, secondaryOpacity), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    y += messageHeight + alertSpacing;
    painter.fillRect(QRectF(inner.left(), y, inner.width(), separatorHeight), IllustrationColours::separatorGrey);
    y += separatorHeight + alertSpacing;
    drawButtons(painter, QRectF(inner.left(), y, inner.width(), buttonsHeight()));
}

void drawCable(QPainter& painter, QPointF bottomCentre) {
    double top = bottomCentre.y() + cableDrop - plugSize.height() - leadSize.height();
    QRectF plug(bottomCentre.x() - plugSize.width() / 2, top, plugSize.width(), plugSize.height());
    painter.fillPath(ContinuousShape::rect(plug, plugRadius), QColor::fromRgbF(plugWhite, plugWhite, plugWhite));
    painter.fillRect(QRectF(bottomCentre.x() - leadSize.width() / 2, plug.bottom(), leadSize.width(), leadSize.height()),
                     QColor::fromRgbF(leadWhite, leadWhite, leadWhite));
}

} // namespace

TrustIllustration::TrustIllustration(QWidget* parent) : PhoneIllustration(parent) {}

QMarginsF TrustIllustration::overhang() const {
    QMarginsF room = PhoneFrame::shadowOverhang();
    room.setBottom(std::max(room.bottom(), cableDrop));
    return room;
}

void TrustIllustration::draw(QPainter& painter) const {
    PhoneFrame phone;
    phone.draw(painter, [](QPainter& screen, const QRectF& box) {
        drawColumn(screen, box, spacing, {ScreenPart::gap(topGap), {alertHeight(box.width()), drawAlert}});
    });
    drawCable(painter, QPointF(phone.size().width() / 2, phone.size().height()));
}

} // namespace velotrine
