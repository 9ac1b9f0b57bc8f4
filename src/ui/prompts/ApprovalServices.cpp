// A program that does not run from its bundle (a test build, a copied binary) posts no
// notifications, as the app is only known to the desktop by its bundle.
#include "ui/prompts/ApprovalServices.h"

#include <QGuiApplication>
#include <QScreen>

#include "capture/MirrorControl.h"
#include "platform/workspace/Bundle.h"
#include "ui/design/Brand.h"

namespace velotrine {

namespace {

std::optional<QRectF> mirroringWindow() {
    std::optional<Json> window = MirrorControl().findWindow();
    if (!window) return std::nullopt;
    for (const char* key : {"x", "y", "w", "h"}) {
        if (!window->contains(key) || !(*window)[key].is_number()) return std::nullopt;
    }
    return QRectF((*window)["x"].get<double>(), (*window)["y"].get<double>(), (*window)["w"].get<double>(),
                  (*window)["h"].get<double>());
}

std::optional<QRectF> primaryVisibleArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return QRectF(screen->availableGeometry());
}

} // namespace

ApprovalServices ApprovalServices::standard() {
    bool bundled = Bundle::main().infoString("CFBundleIdentifier").has_value();
    return {&SystemClock::shared(),
            &AlertSound::shared(),
            bundled ? &DesktopNotifications::shared() : nullptr,
            mirroringWindow,
            primaryVisibleArea,
            [] { return Brand::markImage(); }};
}

} // namespace velotrine
