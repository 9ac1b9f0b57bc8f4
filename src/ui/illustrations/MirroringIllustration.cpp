#include "ui/illustrations/MirroringIllustration.h"

#include <algorithm>
#include <string_view>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"
#include "ui/illustrations/ScreenColumn.h"

namespace velotrine {

namespace {

constexpr double spacing = 10;
constexpr double topGap = 6;
constexpr double tileSpacing = 8;
constexpr double tileSide = 34;
constexpr double tileSymbolSize = 13;
constexpr double panelMargin = 10;
constexpr double panelSpacing = 6;
constexpr double panelRadius = 14;
constexpr double headerSpacing = 6;
constexpr double headerSymbolSize = 13;
constexpr double headerTextSize = 11;
constexpr double separatorHeight = 1;
constexpr double deviceMargin = 6;
constexpr double deviceRadius = 7;
constexpr double deviceSpacing = 8; // the toolkit's default spacing in a row
constexpr double deviceSymbolSize = 11;
constexpr double deviceNameSize = 10;
constexpr double checkSize = 9;
constexpr double highlightOpacity = 0.12;

struct Tile {
    std::string_view symbol;
    bool on;
};
constexpr Tile tiles[] = {{"airplane", false}, {"wifi", true}, {"dot.radiowaves.left.and.right", true}};

QFont headerFont() { return Brand::system(headerTextSize, QFont::DemiBold); }
QFont nameFont() { return Brand::system(deviceNameSize, QFont::DemiBold); }

double headerHeight() {
    return std::max(IllustrationText::symbolSize(headerSymbolSize).height(),
                    IllustrationText::size(QStringLiteral("Screen Mirroring"), headerFont()).height());
}

double deviceHeight() {
    double inner = std::max({IllustrationText::symbolSize(deviceSymbolSize).height(), IllustrationText::size(QStringLiteral("M"), nameFont()).height(),
                             IllustrationText::symbolSize(checkSize).height()});
    return inner + 2 * deviceMargin;
}

double panelHeight() { return 2 * panelMargin + headerHeight() + panelSpacing + separatorHeight + panelSpacing + deviceHeight(); }

void drawHeader(QPainter& painter, const QRectF& box) {
    QSizeF symbol = IllustrationText::symbolSize(headerSymbolSize);
    IllustrationText::symbol(painter, QRectF(box.left(), box.center().y() - symbol.height() / 2, symbol.width(), symbol.height()),
                             "rectangle.on.rectangle", headerSymbolSize, IllustrationColours::black);
    double textLeft = box.left() + symbol.width() + headerSpacing;
    IllustrationText::draw(painter, QRectF(textLeft, box.top(), box.right() - textLeft, box.height()), QStringLiteral("Screen Mirroring"),
                           headerFont(), IllustrationColours::black);
}

void drawDevice(QPainter& painter, const QRectF& box, const QString& macName) {
    painter.fillPath(ContinuousShape::rect(box, deviceRadius), Brand::faded(Brand::blue, highlightOpacity));
    QRectF inner = box.adjusted(deviceMargin, deviceMargin, -deviceMargin, -deviceMargin);
    auto centred = [&](double left, QSizeF size) { return QRectF(left, inner.center().y() - size.height() / 2, size.width(), size.height()); };
    QSizeF laptop = IllustrationText::symbolSize(deviceSymbolSize);
    IllustrationText::symbol(painter, centred(inner.left(), laptop), "laptopcomputer", deviceSymbolSize, IllustrationColours::black);
    QSizeF check = IllustrationText::symbolSize(checkSize);
    IllustrationText::symbol(painter, centred(inner.right() - check.width(), check), "checkmark", checkSize, Brand::blue);
    // The name keeps to one line between the laptop and the room the spacer and the mark need.
    double nameLeft = inner.left() + laptop.width() + deviceSpacing;
    double room = std::max(0.0, inner.right() - check.width() - 2 * deviceSpacing - nameLeft);
    IllustrationText::draw(painter, QRectF(nameLeft, inner.top(), room, inner.height()), IllustrationText::elided(macName, nameFont(), room),
                           nameFont(), IllustrationColours::black);
}

void drawPanel(QPainter& painter, const QRectF& box, const QString& macName) {
    painter.fillPath(ContinuousShape::rect(box, panelRadius), IllustrationColours::white);
    QRectF inner = box.adjusted(panelMargin, panelMargin, -panelMargin, -panelMargin);
    double y = inner.top();
    drawHeader(painter, QRectF(inner.left(), y, inner.width(), headerHeight()));
    y += headerHeight() + panelSpacing;
    painter.fillRect(QRectF(inner.left(), y, inner.width(), separatorHeight), IllustrationColours::separatorGrey);
    y += separatorHeight + panelSpacing;
    drawDevice(painter, QRectF(inner.left(), y, inner.width(), deviceHeight()), macName);
}

void drawTiles(QPainter& painter, const QRectF& box) {
    const double count = std::size(tiles);
    double left = box.center().x() - (count * tileSide + (count - 1) * tileSpacing) / 2;
    painter.setPen(Qt::NoPen);
    for (const Tile& tile : tiles) {
        QRectF circle(left, box.top(), tileSide, tileSide);
        painter.setBrush(tile.on ? IllustrationColours::systemBlue : IllustrationColours::white);
        painter.drawEllipse(circle);
        IllustrationText::symbol(painter, circle, tile.symbol, tileSymbolSize, tile.on ? IllustrationColours::white : IllustrationColours::black);
        left += tileSide + tileSpacing;
    }
}

} // namespace

MirroringIllustration::MirroringIllustration(QString macName, QWidget* parent) : PhoneIllustration(parent), macName_(std::move(macName)) {}

void MirroringIllustration::setMacName(const QString& macName) {
    if (macName == macName_) return;
    macName_ = macName;
    update();
}

void MirroringIllustration::draw(QPainter& painter) const {
    PhoneFrame{}.draw(painter, [this](QPainter& screen, const QRectF& box) {
        drawColumn(screen, box, spacing,
                   {ScreenPart::gap(topGap), {tileSide, drawTiles},
                    {panelHeight(), [this](QPainter& p, const QRectF& slot) { drawPanel(p, slot, macName_); }}});
    });
}

} // namespace velotrine
