// There is no Dock icon or activation policy on this desktop: the window's own taskbar entry comes
// and goes with the window.
#include "ui/app/AppDelegate.h"

#include <system_error>

#include <fmt/format.h>

#include <QCoreApplication>

#include "app/AppServices.h"
#include "app/Engine.h"
#include "app/EngineHost.h"
#include "log/Log.h"
#include "platform/system/Environment.h"
#include "ui/design/Brand.h"
#include "ui/setup/SetupView.h"
#include "ui/setup/SetupWindow.h"
#include "ui/app/WindowSnapshot.h"

namespace velotrine {

namespace {

AppDelegate* launched = nullptr;

// The snapshot capture's pace.
constexpr Seconds firstPageDelay{3};
constexpr Seconds pageDelay{2.5};
constexpr Seconds testOnlyDelay{6};
constexpr Seconds beforeTestDelay{0.5};
constexpr Seconds testPageDelay{1};
constexpr Seconds testedDelay{0.8};
constexpr Seconds afterTestDelay{3.5};

bool switchedOn(const char* variable, const char* value) { return Environment::text(variable) == value; }

const char* name(AppState::Health health) {
    switch (health) {
    case AppState::Health::setup: return "setup";
    case AppState::Health::ready: return "ready";
    case AppState::Health::attention: return "attention";
    case AppState::Health::paused: return "paused";
    }
    return "setup";
}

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
        if (std::optional<std::string> folder = Environment::text("VELOTRINE_SNAPSHOT_DIR")) snapshotSteps(*folder);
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

namespace velotrine {

void AppDelegate::snapshotSteps(const std::string& path) {
    std::error_code error;
    // An empty value names the working folder itself.
    const std::filesystem::path folder = path.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(path, error);
    std::filesystem::create_directories(folder, error); // a folder that can't be made only leaves the pictures out
    const int step = services_.state.step();
    showSetup();
    if (switchedOn("VELOTRINE_SNAPSHOT_STEPS", "0")) {
        services_.main.after(testOnlyDelay, [this, folder] { snapshotTest(folder); });
        return;
    }
    services_.main.after(firstPageDelay, [this, step, folder] {
        QRectF frame = window_ ? QRectF(window_->frameGeometry()) : QRectF();
        QRectF content = window_ ? QRectF(window_->view().rect()) : QRectF();
        log("snapshot: window " + WindowSnapshot::rectText(frame) + ", content " + WindowSnapshot::rectText(content));
        snapshotPage(0, step, folder);
    });
}

void AppDelegate::snapshotPage(int page, int step, const std::filesystem::path& folder) {
    if (page <= static_cast<int>(AppState::stepTitles().size()) && window_) {
        services_.state.step = page;
        services_.main.after(pageDelay, [this, page, step, folder] {
            snapshotWindow(folder / fmt::format("live-{:02d}.png", page));
            snapshotPage(page + 1, step, folder);
        });
        return;
    }
    services_.state.step = step;
    log("snapshots saved to " + folder.string());
    if (switchedOn("VELOTRINE_SNAPSHOT_TEST", "1")) snapshotTest(folder);
}

void AppDelegate::snapshotTest(const std::filesystem::path& folder) {
    AppState& state = services_.state;
    state.step = 0;
    services_.main.after(beforeTestDelay, [this, folder] { snapshotWindow(folder / "live-00-before-test.png"); });
    services_.main.after(testPageDelay, [this, folder] {
        services_.state.step = static_cast<int>(AppState::stepTitles().size());
        runQuickTest([this, folder] {
            services_.main.after(testedDelay, [this, folder] {
                snapshotWindow(folder / "live-06-tested.png");
                logTestResult();
                services_.state.step = 0;
                services_.main.after(afterTestDelay, [this, folder] {
                    snapshotWindow(folder / "live-00-after-test.png");
                    AppState& state = services_.state;
                    log("snapshot test: menu headline=" + state.headline() + " health=" + name(state.health()));
                    if (switchedOn("VELOTRINE_SNAPSHOT_QUIT", "1")) QCoreApplication::quit();
                });
            });
        });
    });
}

void AppDelegate::runQuickTest(std::function<void()> then) {
    PhoneTest& test = services_.state.test;
    test.run(services_.state);
    if (!test.running()) {
        services_.main.post(std::move(then));
        return;
    }
    auto connection = std::make_shared<ChangeSignal::Connection>();
    // The observer goes away as it disconnects: it hands the work on first and touches nothing after.
    *connection = test.changed.connect([&test, &main = services_.main, connection, then = std::move(then)] {
        if (test.running()) return;
        main.post(then);
        test.changed.disconnect(*connection);
    });
}

void AppDelegate::logTestResult() const {
    const PhoneTest& test = services_.state.test;
    for (const PhoneTest::Line& line : test.lines())
        log("snapshot test: " + line.title + ": " + PhoneTest::name(line.mark) + " " + line.detail.value_or(""));
    log(std::string("snapshot test: passed=") + (test.passed().value_or(false) ? "true" : "false") +
        " summary=" + test.summary().value_or(""));
}

void AppDelegate::snapshotWindow(const std::filesystem::path& file) const {
    WindowSnapshot::write(window_ ? &window_->view() : nullptr, file);
}

} // namespace velotrine
