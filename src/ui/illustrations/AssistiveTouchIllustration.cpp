#include "ui/illustrations/AssistiveTouchIllustration.h"

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"
#include "ui/illustrations/ScreenColumn.h"

namespace velotrine {

namespace {

constexpr double spacing = 10;
constexpr double noteSize = 8;
constexpr double noteSide = 6;
// The floating button: its centre from the right edge and the phone's middle height.
constexpr QPointF buttonOffset{-14, -70};
constexpr double buttonSide = 40;
constexpr double buttonRadius = 11;
constexpr double buttonOpacity = 0.72;
struct Ring {
    double width;
    double opacity;
};
constexpr Ring rings[] = {{28, 0.35}, {20, 0.55}, {13, 0.95}};
// The pointer: its centre from the phone's centre.
constexpr QPointF pointerOffset{30, 20};
constexpr double pointerSide = 18;
constexpr double pointerOpacity = 0.45;
constexpr double pointerLine = 1.5;
constexpr double pointerLineOpacity = 0.9;

ScreenPart note(double width) {
    const QString text = QStringLiteral("AssistiveTouch lets you use your iPhone with a pointer device.");
    QFont font = Brand::system(noteSize);
    double height = IllustrationText::size(text, font, width - 2 * noteSide).height();
    return {height, [text, font](QPainter& painter, const QRectF& box) {
                IllustrationText::draw(painter, box.adjusted(noteSide, 0, -noteSide, 0), text, font, IllustrationColours::systemGrey,
                                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
            }};
}

void drawButton(QPainter& painter, QPointF centre) {
    QRectF square(centre - QPointF(buttonSide / 2, buttonSide / 2), QSizeF(buttonSide, buttonSide));
    painter.fillPath(ContinuousShape::rect(square, buttonRadius), Brand::faded(IllustrationColours::black, buttonOpacity));
    painter.setPen(Qt::NoPen);
    for (const Ring& ring : rings) {
        painter.setBrush(Brand::faded(IllustrationColours::white, ring.opacity));
        painter.drawEllipse(centre, ring.width / 2, ring.width / 2);
    }
}

void drawPointer(QPainter& painter, QPointF centre) {
    double radius = pointerSide / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Brand::faded(IllustrationColours::systemGrey, pointerOpacity));
    painter.drawEllipse(centre, radius, radius);
    // The outline lies on the circle's edge, half inside and half outside.
    painter.setPen(QPen(Brand::faded(IllustrationColours::white, pointerLineOpacity), pointerLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

AssistiveTouchIllustration::AssistiveTouchIllustration(QWidget* parent) : PhoneIllustration(parent) {}

void AssistiveTouchIllustration::draw(QPainter& painter) const {
    PhoneFrame phone;
    phone.draw(painter, [](QPainter& screen, const QRectF& box) {
        double width = box.width();
        drawColumn(screen, box, spacing,
                   {ScreenPart::of(NavTitle{QStringLiteral("Touch"), QStringLiteral("AssistiveTouch")}),
                    ScreenPart::of(IOSGroup{std::nullopt, {IOSRow{.title = QStringLiteral("AssistiveTouch"), .toggle = true, .highlight = true}}}, width),
                    note(width),
                    ScreenPart::of(IOSGroup{std::nullopt,
                                            {IOSRow{.title = QStringLiteral("Customise Top Level Menu"), .chevron = true},
                                             IOSRow{.title = QStringLiteral("Idle Opacity"), .detail = QStringLiteral("40%"), .chevron = true}}},
                                   width),
                    ScreenPart::of(IOSGroup{QStringLiteral("Pointer Devices"), {IOSRow{.title = QStringLiteral("Devices"), .chevron = true}}}, width)});
    });
    QSizeF size = phone.size();
    drawButton(painter, QPointF(size.width() - buttonSide / 2, size.height() / 2) + buttonOffset);
    drawPointer(painter, QPointF(size.width() / 2, size.height() / 2) + pointerOffset);
}

} // namespace velotrine
