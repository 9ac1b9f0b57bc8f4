// Each shot's state is a new demo state, whose settings live in memory: the owner's settings are
// never written, so a run that fails or is stopped leaves them as they were, and a copy of the app
// running meanwhile keeps whatever it changes. Without a display the pictures are drawn offscreen.
#include "selfcheck/Screenshots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include <QApplication>
#include <QPainter>

#include "engine/AppInfo.h"
#include "platform/system/Environment.h"
#include "selfcheck/DemoPhonePicture.h"
#include "selfcheck/PictureFile.h"
#include "selfcheck/RenderOptions.h"
#include "selfcheck/Shots.h"
#include "selfcheck/StopSignals.h"
#include "ui/design/AnimationClock.h"
#include "ui/design/Brand.h"
#include "ui/tray/MenuBarImage.h"
#include "ui/setup/SetupView.h"
#include "ui/design/WidgetPicture.h"
#include "util/Files.h"

namespace velotrine::Screenshots {

namespace {

using Health = AppState::Health;

constexpr double setupScale = 2;
constexpr int iconPixels = 144;
// Where the renderer's pictures say the app lies, so that the AI-app rows show the same command
// wherever the running copy is.
constexpr const char* shownBundlePath = "/Applications/Velotrine.app";

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!Environment::text(name).value_or("").empty()) return true;
    return false;
}

// The process's application, made here when the caller has none.
std::unique_ptr<QApplication> ensureApplication() {
    if (QCoreApplication::instance()) return nullptr;
    if (!hasDisplay() && !Environment::text("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char program[] = "Velotrine";
    static char* argv[] = {program, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// The folder as an absolute path, a relative one (an empty one too) taken from the working folder.
std::filesystem::path absoluteFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder.empty() ? "." : folder, error);
    return (error ? std::filesystem::path(folder) : path).lexically_normal();
}

// The icon stretched over a white square. Black marks its opaque pixels, as the menu bar's
// template images are drawn outside a menu bar, whatever colours the desktop's theme gives.
QImage drawIcon(Health health, const QImage& glyph) {
    QImage picture(iconPixels, iconPixels, QImage::Format_ARGB32);
    if (picture.isNull()) return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    MenuBarImage::make(health, glyph, Qt::black).paint(&painter, QRect(0, 0, iconPixels, iconPixels));
    return picture;
}

// Runs once the application exists.
class Run {
public:
    Run(RenderOptions options, StopSignals& stops)
        : options_(std::move(options)), folder_(absoluteFolder(options_.folder)), stops_(stops) {}

    int operator()() {
        Files::makeFolders(folder_.string()); // a folder that can't be made shows in the writes
        Brand::registerFonts();
        AppInfo::setDisplayPathOverride(std::string(shownBundlePath));
        const DemoPhonePicture picture = DemoPhonePicture::choose(options_.image);
        for (const Shot& shot : Shots::all(picture)) {
            if (!options_.wants(shot.name)) continue;
            auto state = shot.make();
            state->step = shot.step;
            const QImage drawn = drawSetup(*state, setupScale);
            if (drawn.isNull()) continue;
            const std::string path = save(shot.name, drawn);
            std::printf("%s\n", path.c_str());
            std::fflush(stdout);
        }
        const QImage glyph = MenuBarImage::glyph();
        for (const auto& [health, name] :
             {std::pair{Health::ready, "ready"}, {Health::setup, "setup"}, {Health::attention, "attention"}, {Health::paused, "paused"}}) {
            const QImage drawn = drawIcon(health, glyph);
            if (!drawn.isNull()) save(std::string("menubar-") + name, drawn);
        }
        return failed_ ? 1 : 0;
    }

private:
    // Writes "<name>.png" into the folder and lets a stop that came meanwhile end the run; the path.
    std::string save(const std::string& name, const QImage& picture) {
        const std::string path = (folder_ / (name + ".png")).string();
        if (auto error = PictureFile::write(path, picture)) {
            std::fprintf(stderr, "can't write %s: %s\n", path.c_str(), error->c_str());
            failed_ = true;
        }
        stops_.honour();
        return path;
    }

    RenderOptions options_;
    std::filesystem::path folder_;
    StopSignals& stops_;
    bool failed_ = false;
};

} // namespace

QImage drawSetup(AppState& state, double scale) {
    SetupView view(state);
    return WidgetPicture::draw(view, SetupView::contentSize, scale);
}

int render(const std::vector<std::string>& args) {
    auto options = RenderOptions::parse(args);
    if (!options) {
        std::fprintf(stderr, "usage: VelotrineApp --render-steps <dir> [--image phone.jpg]\n");
        return 2;
    }
    StopSignals stops; // before the application starts threads, so that all of them hold the stops back
    const auto application = ensureApplication();
    AnimationClock::takeOver();
    return Run(std::move(*options), stops)();
}

} // namespace velotrine::Screenshots
