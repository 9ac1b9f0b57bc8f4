// The symbol images the app draws, by the symbol names its views use, as glyphs of the Material Icons font.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace velotrine::Symbols {

// The glyph drawn for a symbol name; nothing for a name the app does not use.
std::optional<char16_t> glyph(std::string_view name);

// The glyph drawn in place of a character of a text that the app's fonts don't have, when a
// symbol looks like it: "ⓘ" (U+24D8) is the outlined info symbol.
std::optional<char16_t> standIn(char16_t character);

// The symbol font for a symbol drawn beside text of `size` points: the glyph's drawn area
// (20 of the font's 24 units) is `size` points high.
QFont font(double size);

// Draws the symbol centred on `centre`; an unknown name draws nothing.
void paint(QPainter& painter, std::string_view name, QPointF centre, double size, QColor colour);

// The symbol alone on a clear square image of `size` points at `scale` pixels per point.
QImage image(std::string_view name, double size, QColor colour, double scale = 1);

// The names in the table, for checking that the font has every glyph.
const std::vector<std::string_view>& names();

} // namespace velotrine::Symbols
