// The start-up of the app, less its windows: the engine host on the main thread, then the main queue.
#include "app/HeadlessApp.h"

#include <csignal>
#include <thread>

#include "app/AppState.h"
#include "app/Engine.h"
#include "log/AppLog.h"
#include "log/Log.h"
#include "platform/sim/SimPhones.h"
#include "platform/sim/Simulation.h"
#include "util/MainQueue.h"

namespace velotrine::HeadlessApp {

namespace {

sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// Without a window to show it in, a port this process could not serve is said in the log.
void reportFailure(const char* side, const Engine::Mode& mode) {
    if (mode.kind() == Engine::Mode::Kind::failed) log(std::string(side) + ": " + mode.text());
}

} // namespace

int run() {
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    if (Simulation::enabled()) SimPhones::shared().connect();
    Engine& engine = Engine::shared();
    engine.start();
    reportFailure("engine", engine.mode());
    reportFailure("airplay", engine.airplayMode());
    AppState::shared().startPolling();

    MainQueue& main = MainQueue::shared();
    std::thread([signals, &main] {
        int received = 0;
        sigwait(&signals, &received);
        main.stop();
    }).detach();
    main.run();
    AppLog::shared().flush(); // what was logged reaches the file before the process ends
    return 0;
}

} // namespace velotrine::HeadlessApp
