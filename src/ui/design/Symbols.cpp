// One table from each symbol name to the Material Icons glyph that looks most like it; the font
// comes with the fonts-material-design-icons-iconfont package.
#include "ui/design/Symbols.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>

namespace velotrine::Symbols {

namespace {

const char* const family = "Material Icons";
const char* const fontFile = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
// The Material glyphs fill 20 of their 24 units.
constexpr double emPerSize = 24.0 / 20.0;

const std::vector<std::pair<std::string_view, char16_t>>& table() {
    static const auto* symbols = new std::vector<std::pair<std::string_view, char16_t>>{
        {"checkmark", 0xe5ca},                         // check
        {"checklist", 0xe6b1},                         // checklist
        {"arrow.left", 0xe5c4},                        // arrow_back
        {"chevron.left", 0xe5cb},                      // chevron_left
        {"chevron.right", 0xe5cc},                     // chevron_right
        {"exclamationmark.circle.fill", 0xe000},       // error
        {"info.circle.fill", 0xe88e},                  // info
        {"info.circle", 0xe88f},                       // info_outline
        {"lock.shield.fill", 0xe32a},                  // security
        {"lock.open.fill", 0xe898},                    // lock_open
        {"cable.connector", 0xefe6},                   // cable
        {"rectangle.on.rectangle", 0xe3e0},            // filter_none
        {"largecircle.fill.circle", 0xe837},           // radio_button_checked
        {"circle", 0xe836},                            // radio_button_unchecked
        {"iphone", 0xe325},                            // phone_iphone
        {"laptopcomputer", 0xe320},                    // laptop_mac
        {"airplane", 0xe195},                          // airplanemode_active
        {"wifi", 0xe63e},                              // wifi
        {"dot.radiowaves.left.and.right", 0xe1e2},     // wifi_tethering
        {"antenna.radiowaves.left.and.right", 0xe8bf}, // settings_input_antenna
        {"battery.100", 0xe1a4},                       // battery_full
        {"gear", 0xe8b8},                              // settings
        {"accessibility", 0xe84e},                     // accessibility
        {"camera", 0xe412},                            // photo_camera
        {"sun.max", 0xe430},                           // wb_sunny
        {"magnifyingglass", 0xe8b6},                   // search
    };
    return *symbols;
}

// Text characters that no font of the app has, and the symbols drawn for them.
constexpr std::pair<char16_t, std::string_view> standIns[] = {
    {u'\u24D8', "info.circle"}, // ⓘ, as the phone's settings show the info button
};

// The font is a system font where the package is installed; registering the file as well makes
// it available to a process whose font configuration does not list it.
void ensureFont() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!QFontDatabase::families().contains(QString::fromLatin1(family))) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(fontFile));
        }
    });
}

} // namespace

std::optional<char16_t> glyph(std::string_view name) {
    const auto& symbols = table();
    auto found = std::find_if(symbols.begin(), symbols.end(), [&](const auto& entry) { return entry.first == name; });
    if (found == symbols.end()) return std::nullopt;
    return found->second;
}

std::optional<char16_t> standIn(char16_t character) {
    for (const auto& [shown, name] : standIns)
        if (shown == character) return glyph(name);
    return std::nullopt;
}

const std::vector<std::string_view>& names() {
    static const auto* all = [] {
        auto* list = new std::vector<std::string_view>;
        for (const auto& entry : table()) list->push_back(entry.first);
        return list;
    }();
    return *all;
}

QFont font(double size) {
    ensureFont();
    QFont made(QString::fromLatin1(family));
    made.setPixelSize(std::max(1, static_cast<int>(std::lround(size * emPerSize))));
    made.setStyleStrategy(QFont::NoFontMerging);
    return made;
}

void paint(QPainter& painter, std::string_view name, QPointF centre, double size, QColor colour) {
    std::optional<char16_t> code = glyph(name);
    if (!code) return;
    QFont symbolFont = font(size);
    QString text{QChar(*code)};
    QFontMetricsF metrics(symbolFont, painter.device());
    QRectF box = metrics.boundingRect(text);
    QPointF origin(centre.x() - metrics.horizontalAdvance(text) / 2, centre.y() - box.center().y());
    painter.save();
    painter.setFont(symbolFont);
    painter.setPen(colour);
    painter.drawText(origin, text);
    painter.restore();
}

QImage image(std::string_view name, double size, QColor colour, double scale) {
    int side = std::max(1, static_cast<int>(std::ceil(size * emPerSize * scale)));
    QImage made(side, side, QImage::Format_ARGB32_Premultiplied);
    made.setDevicePixelRatio(scale);
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    double logical = side / scale;
    paint(painter, name, QPointF(logical / 2, logical / 2), size, colour);
    return made;
}

} // namespace velotrine::Symbols
