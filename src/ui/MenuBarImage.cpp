// The drawing is laid out on an 18-point square with its origin at the lower left and y upwards,
// then flipped into Qt's top-left coordinates. Badges cut a transparent band into the glyph so
// that they stay readable on any panel colour.
#include "ui/MenuBarImage.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPalette>
#include <QPixmap>
#include <QPainter>
#include <QPainterPath>

#include "platform/workspace/Bundle.h"
#include "ui/Brand.h"
#include "ui/Symbols.h"

namespace velotrine::MenuBarImage {

namespace {

using Health = AppState::Health;

// A rectangle given bottom-up on the icon's square, in Qt's top-down coordinates.
QRectF fromBottom(double x, double y, double width, double height) { return QRectF(x, side - y - height, width, height); }

// The whole square for `ready`; otherwise shrunk by 1.5 on each side and moved 1.5 left and up,
// which leaves the lower right corner to the badge.
QRectF glyphRect(Health health) {
    if (health == Health::ready) return fromBottom(0, 0, side, side);
    return fromBottom(0, 3, 15, 15);
}

void fillOval(QPainter& painter, const QRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect);
    painter.fillPath(path, Qt::black);
}

void drawBadge(QPainter& painter, Health health) {
    if (health == Health::attention) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        fillOval(painter, fromBottom(10.5, -0.5, 8, 8));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        fillOval(painter, fromBottom(12, 1, 5.5, 5.5));
    } else if (health == Health::paused) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(fromBottom(10.5, 0, 7.5, 8), Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(fromBottom(11.5, 0.5, 2, 6.5), Qt::black);
        painter.fillRect(fromBottom(15, 0.5, 2, 6.5), Qt::black);
    }
}

// Draws into a clear image of the square at `scale` pixels per point, then gives every pixel the
// colour while keeping its opacity.
QImage draw(Health health, const QImage& glyph, QColor colour, double scale) {
    const int pixels = std::max(1, static_cast<int>(std::lround(side * scale)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixels / side, pixels / side);
    painter.setOpacity(health == Health::setup ? 0.45 : 1);
    painter.drawImage(glyphRect(health), glyph);
    painter.setOpacity(1);
    drawBadge(painter, health);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, side, side), colour);
    return image;
}

// Draws the icon afresh at each size it is asked for.
class Engine final : public QIconEngine {
public:
    Engine(Health health, QImage glyph, QColor colour) : health_(health), glyph_(std::move(glyph)), colour_(colour) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(draw(health_, glyph_, colour_, std::min(size.width(), size.height()) / side));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double ratio = painter->device()->devicePixelRatioF();
        QImage image = draw(health_, glyph_, colour_, std::min(rect.width(), rect.height()) * ratio / side);
        image.setDevicePixelRatio(ratio);
        painter->drawImage(QRectF(rect.topLeft(), image.deviceIndependentSize()), image);
    }
    QIconEngine* clone() const override { return new Engine(health_, glyph_, colour_); }

private:
    Health health_;
    QImage glyph_;
    QColor colour_;
};

} // namespace

QImage glyph() {
    QImage resource(QString::fromStdString(Bundle::main().resourcesPath() + "/MenuBarIcon.png"), "PNG");
    if (!resource.isNull()) return resource;
    // The symbol image is 1.2 times the glyph's height: an 18-point image around a 15-point phone.
    return Symbols::image("iphone", side / 1.2, Qt::black, 4);
}

QIcon make(Health health, const QImage& glyph, QColor colour) { return QIcon(new Engine(health, glyph, colour)); }

} // namespace velotrine::MenuBarImage

namespace velotrine {

QIcon Brand::menuBarImage(AppState::Health health) {
    return MenuBarImage::make(health, MenuBarImage::glyph(), QGuiApplication::palette().color(QPalette::WindowText));
}

} // namespace velotrine
