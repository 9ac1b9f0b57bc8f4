// The menu-bar item's icon: a phone glyph that shows the app's health, drawn at whatever size the tray asks for.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

#include "app/AppState.h"

namespace velotrine::MenuBarImage {

// The side of the icon, in points.
constexpr double side = 18;
// The dark edge around the tray's drawn icon, in points of the icon's square.
constexpr double edgeWidth = 1;

// The base glyph: the bundle's MenuBarIcon.png, else the "iphone" symbol. Only its opacity counts.
QImage glyph();

// The icon for `health`, drawn from `glyph` with every pixel in `colour`: the picture whose
// opacity a menu bar would tint.
QIcon make(AppState::Health health, const QImage& glyph, QColor colour);

// The name of the icon for `health` in the desktop's icon theme: "velotrine-ready-symbolic" and so on.
QString themeName(AppState::Health health);

// The icon the tray shows for `health`. Panels tint the symbolic icons of the desktop's icon
// theme in their own text colour, so where the theme has this one the tray names it; a panel
// that can't find the name, and a tray that paints the icon itself, get the picture drawn from
// `glyph`, light with a dark edge, since no panel tells its items what colour it is.
QIcon tray(AppState::Health health, const QImage& glyph);

} // namespace velotrine::MenuBarImage
