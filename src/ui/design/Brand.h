// The app's shared look: nine colours, its two font families and the app mark.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>

#include "app/AppState.h"

namespace velotrine {

struct Brand {
    Brand() = delete;

    static constexpr QColor ultramarine{0, 48, 184}; // the accent: primary fills, links, step marks
    static constexpr QColor blue{47, 91, 255};       // highlights in the drawn phone pictures
    static constexpr QColor ink{11, 11, 12};         // main text, the drawn phone frame
    static constexpr QColor tint{241, 242, 244};     // light panel backgrounds
    static constexpr QColor line{226, 227, 231};     // 1-point separators and borders
    static constexpr QColor muted{91, 94, 102};      // secondary text
    static constexpr QColor faint{154, 157, 166};    // tertiary text, a primary button that is not enabled
    static constexpr QColor green{18, 138, 74};      // done marks
    static constexpr QColor amber{180, 106, 0};      // problem and warning marks
    static constexpr QColor white{255, 255, 255};
    // The width of separators and borders, in points.
    static constexpr double lineWidth = 1;

    // The colour at this opacity (0 to 1).
    static QColor faded(QColor colour, double opacity);

    // "Urbanist" and "Geist Mono" at `size` points; the platform's fallback font of that size and
    // weight while the family is not registered. A point is one device-independent pixel.
    static QFont sans(double size, QFont::Weight weight = QFont::Normal);
    static QFont mono(double size, QFont::Weight weight = QFont::Normal);
    // The platform's interface font, for the few texts drawn in it.
    static QFont system(double size, QFont::Weight weight = QFont::Normal);

    // Registers the .ttf files (lower-case extension only) directly inside the bundle's
    // Contents/Resources/Fonts with this process's font database. Nothing is reported: a missing
    // folder leaves the fallback fonts in use, and a file that can't be registered is passed over.
    static void registerFonts();
    // The same for the "Fonts" folder inside `resources`; the files handed to the font database.
    static std::vector<std::string> registerFonts(const std::string& resources);

    // The bundle's Resources/Mark.png, read afresh on every call; nothing when it is missing or unreadable.
    static std::optional<QImage> markImage();
    static std::optional<QImage> markImage(const std::string& resources);

    // The menu-bar item's icon for the app's health, as the tray shows it (MenuBarImage::tray); a
    // new icon on every call.
    static QIcon menuBarImage(AppState::Health health);
};

} // namespace velotrine
