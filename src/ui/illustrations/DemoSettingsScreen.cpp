#include "ui/illustrations/DemoSettingsScreen.h"

#include <optional>
#include <string_view>
#include <vector>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"

namespace velotrine {

namespace {

constexpr double columnSpacing = 16;
constexpr double columnSide = 16;
constexpr double statusSide = 12;
constexpr double statusTop = 14;
constexpr double statusSpacing = 8; // the toolkit's default spacing in a row
constexpr double clockSize = 16;
constexpr double wifiSize = 14;
constexpr double batterySize = 16;
constexpr double titleTop = 20;
constexpr double titleSize = 34;
constexpr double cardRadius = 22;
constexpr double rowHeight = 48;
constexpr double rowSide = 14;
constexpr double rowSpacing = 12;
constexpr double iconSide = 29;
constexpr double iconRadius = 7;
constexpr double iconSymbolSize = 14;
constexpr double rowTextSize = 17;
constexpr double chevronSize = 13;

struct SettingsRow {
    std::string_view symbol;
    QString title;
    QColor colour;
    std::optional<QString> detail;
};

const std::vector<SettingsRow>& connections() {
    static const auto* rows = new std::vector<SettingsRow>{
        {"airplane", QStringLiteral("Airplane Mode"), IllustrationColours::systemOrange, std::nullopt},
        {"wifi", QStringLiteral("Wi\u2011Fi"), IllustrationColours::standardBlue, QStringLiteral("Home")},
        {"dot.radiowaves.left.and.right", QStringLiteral("Bluetooth"), IllustrationColours::standardBlue, QStringLiteral("On")},
        {"antenna.radiowaves.left.and.right", QStringLiteral("Mobile Service"), IllustrationColours::systemGreen, std::nullopt},
        {"battery.100", QStringLiteral("Battery"), IllustrationColours::systemGreen, std::nullopt},
    };
    return *rows;
}

const std::vector<SettingsRow>& general() {
    static const auto* rows = new std::vector<SettingsRow>{
        {"gear", QStringLiteral("General"), IllustrationColours::systemGrey, std::nullopt},
        {"accessibility", QStringLiteral("Accessibility"), IllustrationColours::standardBlue, std::nullopt},
        {"camera", QStringLiteral("Camera"), IllustrationColours::systemGrey, std::nullopt},
        {"sun.max", QStringLiteral("Display & Brightness"), IllustrationColours::standardBlue, std::nullopt},
        {"magnifyingglass", QStringLiteral("Search"), IllustrationColours::systemGrey, std::nullopt},
    };
    return *rows;
}

QRectF centredIn(const QRectF& band, double left, QSizeF size) {
    return {left, band.center().y() - size.height() / 2, size.width(), size.height()};
}

// Returns the bar's height.
double drawStatusBar(QPainter& painter, const QRectF& column) {
    QFont clockFont = Brand::system(clockSize, QFont::DemiBold);
    QSizeF clock = IllustrationText::size(QStringLiteral("9:41"), clockFont);
    QSizeF wifi = IllustrationText::symbolSize(wifiSize);
    QSizeF battery = IllustrationText::symbolSize(batterySize);
    double height = std::max({clock.height(), wifi.height(), battery.height()});
    QRectF band(column.left() + statusSide, column.top() + statusTop, column.width() - 2 * statusSide, height);
    IllustrationText::draw(painter, centredIn(band, band.left(), clock), QStringLiteral("9:41"), clockFont, IllustrationColours::black);
    QRectF batteryBox = centredIn(band, band.right() - battery.width(), battery);
    IllustrationText::symbol(painter, batteryBox, "battery.100", batterySize, IllustrationColours::black);
    IllustrationText::symbol(painter, centredIn(band, batteryBox.left() - statusSpacing - wifi.width(), wifi), "wifi", wifiSize,
                             IllustrationColours::black);
    return statusTop + height;
}

void drawRow(QPainter& painter, const QRectF& box, const SettingsRow& row) {
    QFont font = Brand::system(rowTextSize);
    QRectF inner = box.adjusted(rowSide, 0, -rowSide, 0);
    QRectF icon = centredIn(inner, inner.left(), QSizeF(iconSide, iconSide));
    painter.fillPath(ContinuousShape::rect(icon, iconRadius), row.colour);
    IllustrationText::symbol(painter, icon, row.symbol, iconSymbolSize, IllustrationColours::white);
    QSizeF chevron = IllustrationText::symbolSize(chevronSize);
    QRectF chevronBox = centredIn(inner, inner.right() - chevron.width(), chevron);
    IllustrationText::symbol(painter, chevronBox, "chevron.right", chevronSize, IllustrationColours::chevronGrey);
    double right = chevronBox.left() - rowSpacing;
    if (row.detail) {
        QSizeF detail = IllustrationText::size(*row.detail, font);
        IllustrationText::draw(painter, centredIn(inner, right - detail.width(), detail), *row.detail, font, IllustrationColours::systemGrey);
        right -= detail.width() + rowSpacing;
    }
    double titleLeft = icon.right() + rowSpacing;
    IllustrationText::draw(painter, QRectF(titleLeft, inner.top(), std::max(0.0, right - titleLeft), inner.height()), row.title, font,
                           IllustrationColours::black);
}

// One card of rows; returns its height.
double group(QPainter& painter, QPointF topLeft, double width, const std::vector<SettingsRow>& rows) {
    QRectF card(topLeft, QSizeF(width, rowHeight * static_cast<double>(rows.size())));
    painter.fillPath(ContinuousShape::rect(card, cardRadius), IllustrationColours::white);
    double y = card.top();
    for (const SettingsRow& row : rows) {
        drawRow(painter, QRectF(card.left(), y, width, rowHeight), row);
        y += rowHeight;
    }
    return card.height();
}

} // namespace

DemoSettingsScreen::DemoSettingsScreen(QWidget* parent) : QWidget(parent) { setFixedSize(designSize.toSize()); }

void DemoSettingsScreen::draw(QPainter& painter) {
    QRectF screen(QPointF(0, 0), designSize);
    painter.fillRect(screen, IllustrationColours::screenGrey);
    QRectF column = screen.adjusted(columnSide, 0, -columnSide, 0);
    double y = column.top() + drawStatusBar(painter, column) + columnSpacing;
    QFont titleFont = Brand::system(titleSize, QFont::Bold);
    QSizeF title = IllustrationText::size(QStringLiteral("Settings"), titleFont);
    IllustrationText::draw(painter, QRectF(QPointF(column.left(), y + titleTop), title), QStringLiteral("Settings"), titleFont,
                           IllustrationColours::black);
    y += titleTop + title.height() + columnSpacing;
    y += group(painter, QPointF(column.left(), y), column.width(), connections()) + columnSpacing;
    group(painter, QPointF(column.left(), y), column.width(), general());
}

QImage DemoSettingsScreen::image(QSize pixels) {
    if (pixels.isEmpty()) pixels = designSize.toSize();
    QImage made(pixels, QImage::Format_ARGB32_Premultiplied);
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixels.width() / designSize.width(), pixels.height() / designSize.height());
    draw(painter);
    return made;
}

void DemoSettingsScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
}

} // namespace velotrine
