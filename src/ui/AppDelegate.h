// The graphical app's life: the launch sequence, the reconnect after the computer wakes, and the setup window.
#pragma once

#include <functional>
#include <memory>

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

    // Fonts, the engine and the wake subscription at once; then, on the main queue, polling and
    // the setup window when setup isn't done or VELOTRINE_SHOW_SETUP is "1".
    void applicationDidFinishLaunching();
    // A later launch of the app: shows the setup window.
    bool applicationShouldHandleReopen();
    // The setup window is closing: the state learns on the next turn of the main queue.
    void windowWillClose();
    // Opens the setup window (made on the first call, centred) and brings it to the front.
    void showSetup();

    SetupWindow* window() const { return window_.get(); }

private:
    // Ten seconds after a wake: reconnects a set-up phone that isn't back, unless control is paused.
    void checkAfterWake();

    Services services_;
    std::unique_ptr<SetupWindow> window_;
};

} // namespace velotrine
