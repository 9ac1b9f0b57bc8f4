// What each button behind an item or a notice does; a job a fix starts finishes on the main thread
// after perform has returned.
#include "app/AirPlayReceiver.h"
#include "app/AppServices.h"
#include "app/AppState.h"
#include "app/EngineHost.h"
#include "app/SystemSettings.h"
#include "app/TryIt.h"
#include "platform/system/Permissions.h"
#include "util/MainQueue.h"

namespace velotrine {

void AppState::perform(const Fix& fix, const std::function<void(int page)>& show) {
    auto showPage = [&show](int page) {
        if (show) show(page);
    };
    switch (fix.kind()) {
    case Fix::Kind::step:
        step = fix.page();
        showPage(fix.page());
        return;
    case Fix::Kind::allowBluetooth:
        bluetoothRequested = true;
        services_->engine->startBluetooth();
        return;
    case Fix::Kind::bluetoothPrivacy: services_->openSettings(SystemSettings::bluetoothPrivacy()); return;
    case Fix::Kind::bluetoothSettings: services_->openSettings(SystemSettings::bluetoothSettings); return;
    case Fix::Kind::allowCamera:
        // Whatever the answer: a refusal starts nothing, as the screens start only once permitted.
        services_->permissions->requestCamera([main = services_->main, engine = services_->engine](bool) {
            main->post([engine] { engine->startScreens(); });
        });
        return;
    case Fix::Kind::cameraPrivacy: services_->openSettings(SystemSettings::cameraPrivacy()); return;
    case Fix::Kind::airplaySettings: services_->openSettings(AirPlayReceiver::settingsURL); return;
    case Fix::Kind::allowScreenRecording:
        if (!services_->permissions->requestScreenRecording()) services_->openSettings(SystemSettings::screenRecordingPrivacy());
        return;
    case Fix::Kind::checkPointer:
        step = 4;
        showPage(4);
        checkAssistiveTouch();
        return;
    case Fix::Kind::moveToApplications: moveError = services_->moveToApplications(); return;
    case Fix::Kind::approveHelper: runHelperCheck(); return;
    case Fix::Kind::reconnect:
        if (!usingOtherEngine()) {
            services_->engine->reconnect();
            return;
        }
        // The other program's engine matches again; the next status poll shows how it went.
        offMain([](const AppServices& services) {
            TryIt(services).act("/match", Json{{"force", true}});
            return [] {};
        });
        return;
    case Fix::Kind::resume: setPaused(false); return;
    case Fix::Kind::test:
        step = 6;
        showPage(6);
        test.run(*this);
        return;
    }
}

void AppState::checkAssistiveTouch() {
    pointerCheck = PointerCheckState::running;
    test.checkPointer(*this, [this](std::optional<bool> seen) {
        if (!seen) {
            pointerCheck = PointerCheckState::couldNotRun;
        } else if (*seen) {
            assistiveTouchOn = true;
            pointerCheck = PointerCheckState::seen;
        } else {
            pointerCheck = PointerCheckState::notSeen;
        }
    });
}

void AppState::runHelperCheck() {
    helperChecking = true;
    offMain([this, setup = helperSetup()](const AppServices& services) {
        auto result = HelperCheck::run(setup, 8, *services.clock);
        return [this, result] {
            helper = result;
            helperChecking = false;
        };
    });
}

} // namespace velotrine
