// Fonts are sized in device-independent pixels so that a point of the design is a point on screen
// and in offscreen renders alike, whatever DPI the display reports.
#include "ui/design/Brand.h"

#include <algorithm>
#include <filesystem>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include "platform/workspace/Bundle.h"

namespace velotrine {

namespace {

// Qt's font points follow the logical DPI of the screen (and of images, which take the primary
// screen's); the design's points are pixels at that DPI's 96-dots-per-inch baseline.
double pointsFor(double size) {
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return size * 72.0 / (dpi > 0 ? dpi : 96.0);
}

QFont font(const char* family, double size, QFont::Weight weight) {
    QFont made;
    if (family) made.setFamilies({QString::fromLatin1(family)});
    made.setPointSizeF(pointsFor(size));
    made.setWeight(weight);
    return made;
}

} // namespace

QColor Brand::faded(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0) * colour.alphaF()));
    return colour;
}

QFont Brand::sans(double size, QFont::Weight weight) { return font("Urbanist", size, weight); }
QFont Brand::mono(double size, QFont::Weight weight) { return font("Geist Mono", size, weight); }
QFont Brand::system(double size, QFont::Weight weight) { return font(nullptr, size, weight); }

void Brand::registerFonts() { registerFonts(Bundle::main().resourcesPath()); }

std::vector<std::string> Brand::registerFonts(const std::string& resources) {
    std::vector<std::string> handed;
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(resources) / "Fonts", error);
    if (error) return handed;
    for (const auto& entry : entries) {
        if (entry.path().extension() != ".ttf") continue;
        handed.push_back(entry.path().string());
        QFontDatabase::addApplicationFont(QString::fromStdString(entry.path().string()));
    }
    std::sort(handed.begin(), handed.end());
    return handed;
}

std::optional<QImage> Brand::markImage() { return markImage(Bundle::main().resourcesPath()); }

std::optional<QImage> Brand::markImage(const std::string& resources) {
    QImage image(QString::fromStdString(resources + "/Mark.png"), "PNG");
    if (image.isNull()) return std::nullopt;
    return image;
}

} // namespace velotrine
