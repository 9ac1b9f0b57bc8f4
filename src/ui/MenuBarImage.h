// The menu-bar item's icon: a phone glyph that shows the app's health, drawn at whatever size the tray asks for.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

#include "app/AppState.h"

namespace velotrine::MenuBarImage {

// The side of the icon, in points.
constexpr double side = 18;

// The base glyph: the bundle's MenuBarIcon.png, else the "iphone" symbol. Only its opacity counts.
QImage glyph();

// The icon for `health`, drawn from `glyph` with every pixel in `colour` (menu bars recolour
// nothing on this platform, so the drawing's opacity is painted in the text colour itself).
QIcon make(AppState::Health health, const QImage& glyph, QColor colour);

} // namespace velotrine::MenuBarImage
