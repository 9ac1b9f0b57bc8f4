// The drawing is laid out on an 18-point square with its origin at the lower left and y upwards,
// then flipped into Qt's top-left coordinates. Badges cut a transparent band into the glyph so
// that they stay readable on any panel colour.
#include "ui/tray/MenuBarImage.h"

#include <cmath>
#include <functional>

#include <QIconEngine>
#include <QPixmap>
#include <QPainter>
#include <QPainterPath>

#include "platform/workspace/Bundle.h"
#include "ui/design/Brand.h"
#include "ui/design/Symbols.h"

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

// Enough directions for the edge to look round at the sizes panels use.
constexpr int edgeDirections = 16;

// The icon in light, on a dark edge that follows its outline: light on a dark panel, outlined on
// a light one. The edge is the icon itself drawn around a ring of offsets, then darkened.
QImage drawForPanel(Health health, const QImage& glyph, double scale) {
    const QImage light = draw(health, glyph, Brand::white, scale);
    const double edge = edgeWidth * light.width() / side;
    QImage edged(light.size(), QImage::Format_ARGB32_Premultiplied);
    edged.fill(Qt::transparent);
    QPainter painter(&edged);
    for (int i = 0; i < edgeDirections; ++i) {
        const double angle = 2 * M_PI * i / edgeDirections;
        painter.drawImage(QPointF(edge * std::cos(angle), edge * std::sin(angle)), light);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(edged.rect(), Brand::ink);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, light);
    return edged;
}

// Draws the icon afresh at each size it is asked for, with `draw` taking the pixels per point.
class Engine final : public QIconEngine {
public:
    using Draw = std::function<QImage(double scale)>;
    Engine(Draw draw, QString name) : draw_(std::move(draw)), name_(std::move(name)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(draw_(std::min(size.width(), size.height()) / side));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const double ratio = painter->device()->devicePixelRatioF();
        QImage image = draw_(std::min(rect.width(), rect.height()) * ratio / side);
        image.setDevicePixelRatio(ratio);
        painter->drawImage(QRectF(rect.topLeft(), image.deviceIndependentSize()), image);
    }
    // The theme's name, which a tray hands the panel along with the drawn pictures.
    QString iconName() override { return name_; }
    QIconEngine* clone() const override { return new Engine(draw_, name_); }

private:
    Draw draw_;
    QString name_;
};

} // namespace

QImage glyph() {
    QImage resource(QString::fromStdString(Bundle::main().resourcesPath() + "/MenuBarIcon.png"), "PNG");
    if (!resource.isNull()) return resource;
    // The symbol image is 1.2 times the glyph's height: an 18-point image around a 15-point phone.
    return Symbols::image("iphone", side / 1.2, Qt::black, 4);
}

QIcon make(Health health, const QImage& glyph, QColor colour) {
    return QIcon(new Engine([=](double scale) { return draw(health, glyph, colour, scale); }, QString()));
}

QString themeName(Health health) {
    switch (health) {
    case Health::setup: return QStringLiteral("velotrine-setup-symbolic");
    case Health::ready: return QStringLiteral("velotrine-ready-symbolic");
    case Health::attention: return QStringLiteral("velotrine-attention-symbolic");
    case Health::paused: return QStringLiteral("velotrine-paused-symbolic");
    }
    return QString();
}

QIcon tray(Health health, const QImage& glyph) {
    const QString name = QIcon::hasThemeIcon(themeName(health)) ? themeName(health) : QString();
    return QIcon(new Engine([=](double scale) { return drawForPanel(health, glyph, scale); }, name));
}

} // namespace velotrine::MenuBarImage

namespace velotrine {

QIcon Brand::menuBarImage(AppState::Health health) { return MenuBarImage::tray(health, MenuBarImage::glyph()); }

} // namespace velotrine
