// There is no Dock icon or activation policy on this desktop: the window's own taskbar entry comes
// and goes with the window.
#include "ui/AppDelegate.h"

#include "app/AppServices.h"
#include "app/Engine.h"
#include "app/EngineHost.h"
#include "log/Log.h"
#include "platform/system/Environment.h"
#include "ui/Brand.h"
#include "ui/SetupWindow.h"

namespace velotrine {

namespace {

AppDelegate* launched = nullptr;

} // namespace

AppDelegate::Services AppDelegate::live() {
    return {AppState::shared(), MainQueue::shared(), WakeNotifier::shared(), [] { Brand::registerFonts(); },
            [] { Engine::shared().start(); }};
}

AppDelegate::AppDelegate(Services services) : services_(std::move(services)) {}

AppDelegate::~AppDelegate() {
    if (launched == this) launched = nullptr;
}

AppDelegate* AppDelegate::shared() { return launched; }

void AppDelegate::applicationDidFinishLaunching() {
    launched = this;
    services_.registerFonts();
    services_.startEngine();
    services_.wake.subscribe([this] { services_.main.after(wakeCheckDelay, [this] { checkAfterWake(); }); });
    services_.main.post([this] {
        services_.state.startPolling();
        if (!services_.state.setupDone() || Environment::text("VELOTRINE_SHOW_SETUP") == "1") showSetup();
    });
}

bool AppDelegate::applicationShouldHandleReopen() {
    showSetup();
    return true;
}

void AppDelegate::windowWillClose() {
    services_.main.post([this] { services_.state.windowVisible = false; });
}

void AppDelegate::showSetup() {
    if (!window_) {
        window_ = std::make_unique<SetupWindow>(services_.state, [this] { windowWillClose(); });
        window_->centre();
    }
    services_.state.windowVisible = true;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void AppDelegate::checkAfterWake() {
    AppState& state = services_.state;
    if (!state.phoneWasSetUp() || state.paused()) return;
    if (state.phoneConnected() && state.screenSource() != AppState::Source::none) return;
    log("wake: iPhone not back after 10 s, reconnecting");
    state.services().engine->reconnect();
}

} // namespace velotrine
