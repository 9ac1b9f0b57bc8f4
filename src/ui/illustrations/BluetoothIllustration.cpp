#include "ui/illustrations/BluetoothIllustration.h"

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"
#include "ui/illustrations/ScreenColumn.h"

namespace velotrine {

namespace {

constexpr double spacing = 10;
// The callout's lower right corner, from the phone's lower right corner.
constexpr QPointF calloutOffset{-26, -168};
constexpr double calloutSize = 12;
constexpr double calloutSide = 10;
constexpr double calloutEnd = 6;

void drawCallout(QPainter& painter, QPointF lowerRight) {
    const QString text = QStringLiteral("Tap it, then Pair");
    QFont font = Brand::sans(calloutSize, QFont::DemiBold);
    QSizeF size = IllustrationText::size(text, font) + QSizeF(2 * calloutSide, 2 * calloutEnd);
    QRectF box(lowerRight - QPointF(size.width(), size.height()), size);
    painter.fillPath(ContinuousShape::rect(box, box.height() / 2), Brand::ultramarine);
    IllustrationText::draw(painter, box, text, font, Brand::white, Qt::AlignCenter);
}

} // namespace

BluetoothIllustration::BluetoothIllustration(QString name, QWidget* parent) : PhoneIllustration(parent), name_(std::move(name)) {}

void BluetoothIllustration::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    update();
}

void BluetoothIllustration::draw(QPainter& painter) const {
    PhoneFrame phone;
    phone.draw(painter, [this](QPainter& screen, const QRectF& box) {
        double width = box.width();
        drawColumn(screen, box, spacing,
                   {ScreenPart::of(NavTitle{QStringLiteral("Settings"), QStringLiteral("Bluetooth")}),
                    ScreenPart::of(IOSGroup{std::nullopt, {IOSRow{.title = QStringLiteral("Bluetooth"), .toggle = true}}}, width),
                    ScreenPart::of(IOSGroup{QStringLiteral("My Devices"), {IOSRow{.title = QStringLiteral("AirPods"), .detail = QStringLiteral("Not Connected")}}},
                                   width),
                    ScreenPart::of(IOSGroup{QStringLiteral("Other Devices"), {IOSRow{.title = name_, .highlight = true}}}, width)});
    });
    QSizeF size = phone.size();
    drawCallout(painter, QPointF(size.width(), size.height()) + calloutOffset);
}

} // namespace velotrine
