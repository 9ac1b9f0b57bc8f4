// The app ends through the menu's "Quit Velotrine", the installer's move or relaunch, or SIGINT and
// SIGTERM (as a session manager at logout sends): each goes through Qt's quit, so the log is
// flushed and the installation's place is let go of before a relaunched copy looks for it.
#include "ui/app/VelotrineApp.h"

#include <csignal>
#include <cstdio>
#include <thread>

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "app/AppState.h"
#include "app/OwnerPairing.h"
#include "connect/Installer.h"
#include "log/AppLog.h"
#include "payments/ApprovalAsker.h"
#include "platform/bluetooth/PairingGate.h"
#include "platform/bluetooth/PairingWindow.h"
#include "platform/sim/SimPhones.h"
#include "platform/sim/Simulation.h"
#include "platform/system/qt/QtOwnerPrompt.h"
#include "platform/system/qt/SingleInstance.h"
#include "platform/workspace/Bundle.h"
#include "ui/app/AppDelegate.h"
#include "ui/prompts/ApprovalPanelAsker.h"
#include "ui/design/Brand.h"
#include "ui/tray/MenuBarItem.h"
#include "ui/prompts/PairingQuestionGate.h"
#include "util/MainQueue.h"
#include "util/qt/QtMainQueue.h"

namespace velotrine::VelotrineApp {

namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void quit() { QCoreApplication::quit(); }

// Every thread started from now on leaves the stop signals to one thread, which quits the app.
void quitOnStopSignals() {
    const sigset_t stopping = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::thread([stopping] {
        int received = 0;
        sigwait(&stopping, &received);
        MainQueue::shared().post(quit);
    }).detach();
}

void showSetup() {
    if (AppDelegate* delegate = AppDelegate::shared()) delegate->showSetup();
}

} // namespace

int run(int& argc, char** argv) {
    quitOnStopSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velotrine"));
    QApplication::setQuitOnLastWindowClosed(false); // closing the setup window never quits
    // The setup window's taskbar entry, this desktop's Dock icon, shows the app's mark.
    if (auto mark = Brand::markImage()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(*mark)));

    SingleInstance instance(Bundle::main().path());
    switch (instance.claim()) {
    case SingleInstance::Claim::first: break;
    case SingleInstance::Claim::handedOver: return 0;
    case SingleInstance::Claim::unanswered:
        std::fprintf(stderr, "Velotrine is already running but doesn't answer. Quit it and open Velotrine again.\n");
        return 1;
    }
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &instance, &SingleInstance::release);

    QtMainQueue mainQueue(MainQueue::shared());
    QtOwnerPrompt prompt;
    OwnerPrompt::install(&prompt);
    ProgramAsker::install(&ApprovalPanelAsker::shared()); // payment questions go to the approval panel
    PairingGate::install(&PairingQuestionGate::shared());  // and new Bluetooth devices to the pairing question
    OwnerPairing pairing(AppState::shared(), PairingWindow::shared());
    Installer::setQuitHandler([](Seconds delay) { MainQueue::shared().after(delay, quit); });
    if (Simulation::enabled()) SimPhones::shared().connect();

    AppDelegate delegate(AppDelegate::live());
    delegate.applicationDidFinishLaunching();
    // The menu shows only once the engine host's start-up has returned.
    MenuBarItem item(AppState::shared(), {showSetup, quit});
    item.show();
    QObject::connect(&instance, &SingleInstance::reopened, &delegate, &AppDelegate::applicationShouldHandleReopen);

    QApplication::exec();
    Installer::setQuitHandler({});
    PairingGate::install(nullptr);
    ProgramAsker::install(nullptr);
    OwnerPrompt::install(nullptr);
    AppLog::shared().flush();
    return 0;
}

} // namespace velotrine::VelotrineApp
