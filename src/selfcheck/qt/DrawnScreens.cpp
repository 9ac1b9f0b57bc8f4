// The drawn screens, laid out as a phone would: points times the scale give the pixels.
#include "selfcheck/qt/DrawnScreens.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/design/Brand.h"

namespace velotrine::DrawnScreens {

namespace {

constexpr double screenWidth = 393;
constexpr double screenHeight = 852;

// A canvas of the screen's size in points at `scale`, cleared to transparent.
QImage canvas(double scale) {
    QImage picture(static_cast<int>(std::lround(screenWidth * scale)), static_cast<int>(std::lround(screenHeight * scale)),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return picture;
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    return picture;
}

struct Text {
    const char* text;
    QFont font;
    QColor colour;
};

// Draws the text in a line box of its font's height at y, aligned as given; the box's height.
double drawLine(QPainter& painter, const Text& line, double x, double y, double width, Qt::Alignment alignment) {
    const double height = QFontMetricsF(line.font).height();
    painter.setFont(line.font);
    painter.setPen(line.colour);
    painter.drawText(QRectF(x, y, width, height), static_cast<int>(alignment | Qt::AlignTop), QString::fromUtf8(line.text));
    return height;
}

const QColor systemGrey(142, 142, 147);
const QColor systemBlue(0, 122, 255);

} // namespace

std::optional<Image> image(const QImage& picture) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
    // ARGB32 lies in memory as B, G, R, A on little-endian machines: the order of our pixels.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    Image result = Image::blank(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        std::memcpy(result.row(y), argb.constScanLine(y), static_cast<std::size_t>(argb.width()) * 4);
    }
    return result;
}

std::optional<Image> lockScreen() {
    QImage picture = canvas(1.5);
    if (picture.isNull()) return std::nullopt;
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QLinearGradient gradient(0, 0, 0, screenHeight);
        gradient.setColorAt(0, QColor::fromRgbF(0.2f, 0.3f, 0.6f));
        gradient.setColorAt(1, QColor::fromRgbF(0.5f, 0.3f, 0.5f));
        painter.fillRect(QRectF(0, 0, screenWidth, screenHeight), gradient);
        double y = 70;
        y += drawLine(painter, {"Monday 12 October", Brand::system(20, QFont::DemiBold), Qt::white}, 0, y, screenWidth,
                      Qt::AlignHCenter);
        y += 4;
        drawLine(painter, {"9:41", Brand::system(92, QFont::Bold), Qt::white}, 0, y, screenWidth, Qt::AlignHCenter);
    }
    return image(picture);
}

std::optional<Image> transfer() {
    QImage picture = canvas(2);
    if (picture.isNull()) return std::nullopt;
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(QRectF(0, 0, screenWidth, screenHeight), Qt::white);
        const double padding = 24;
        const double width = screenWidth - 2 * padding;
        const std::vector<Text> lines{
            {"Review transfer", Brand::system(28, QFont::Bold), Qt::black},
            {"To", Brand::system(15), systemGrey},
            {"Dana Reed", Brand::system(20, QFont::DemiBold), Qt::black},
            {"Amount", Brand::system(15), systemGrey},
            {"\u20AC25.00", Brand::system(30, QFont::Bold), Qt::black},
            {"Fee \u20AC0.00", Brand::system(15), Qt::black},
        };
        double y = padding + 50;
        for (const Text& line : lines) y += drawLine(painter, line, padding, y, width, Qt::AlignLeft) + 10;

        // The button sits at the bottom: the spacer above it takes the rest of the height.
        const Text confirm{"Confirm", Brand::system(20, QFont::DemiBold), Qt::white};
        const double buttonHeight = QFontMetricsF(confirm.font).height() + 2 * 14;
        const QRectF button(padding, screenHeight - padding - buttonHeight, width, buttonHeight);
        QPainterPath shape;
        shape.addRoundedRect(button, 14, 14);
        painter.fillPath(shape, systemBlue);
        drawLine(painter, confirm, button.x(), button.y() + 14, button.width(), Qt::AlignHCenter);
    }
    return image(picture);
}

} // namespace velotrine::DrawnScreens
