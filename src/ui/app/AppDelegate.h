// The graphical app's life: the launch sequence, the reconnect after the computer wakes, and the setup window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "app/AppState.h"
#include "platform/system/WakeNotifier.h"
#include "util/MainQueue.h"

namespace velotrine {

class SetupWindow;

class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // What the delegate works with: the process's own unless a test gives others.
    struct Services {
        AppState& state;
        MainQueue& main;
        WakeNotifier& wake;
        std::function<void()> registerFonts;
        std::function<void()> startEngine; // starts or adopts the engine; may take several seconds
    };
    static Services live();

    static constexpr Seconds wakeCheckDelay{10};

    explicit AppDelegate(Services services);
    ~AppDelegate() override;

    // The launched app's delegate; nothing before launch has finished or once it is gone.
    static AppDelegate* shared();

    // Fonts, the engine and the wake subscription at once; then, on the main queue, polling, the
    // setup window when setup isn't done or VELOTRINE_SHOW_SETUP is "1", and the live snapshot
    // capture when VELOTRINE_SNAPSHOT_DIR is set.
    void applicationDidFinishLaunching();
    // A later launch of the app: shows the setup window.
    bool applicationShouldHandleReopen();
    // The setup window is closing: the state learns on the next turn of the main queue.
    void windowWillClose();
    // Opens the setup window (made on the first call, centred) and brings it to the front.
    void showSetup();

    // The live snapshot capture: shows the setup window, saves each page as live-NN.png in
    // `folder` (relative to the working folder), 2.5 s apart, and puts the step back; then the
    // test capture when VELOTRINE_SNAPSHOT_TEST is "1". VELOTRINE_SNAPSHOT_STEPS "0" skips the
    // pages and runs only the test capture.
    void snapshotSteps(const std::string& folder);
    // Runs the quick phone test on the live window: pictures of the overview before, of the test
    // page after and of the overview 3.5 s later, the result in the log, and the app quits when
    // VELOTRINE_SNAPSHOT_QUIT is "1".
    void snapshotTest(const std::filesystem::path& folder);

    SetupWindow* window() const { return window_.get(); }

private:
    // Ten seconds after a wake: reconnects a set-up phone that isn't back, unless control is paused.
    void checkAfterWake();
    // Shows page `page` and saves it, then the next one; past the last page restores `step`.
    void snapshotPage(int page, int step, const std::filesystem::path& folder);
    void snapshotWindow(const std::filesystem::path& file) const;
    // Runs the quick test and, on the main queue, `then` once it has ended.
    void runQuickTest(std::function<void()> then);
    void logTestResult() const;

    Services services_;
    std::unique_ptr<SetupWindow> window_;
};

} // namespace velotrine
