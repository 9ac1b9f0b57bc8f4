// The process's phone link: the engine's shared registry, peripheral, screens and route table.
#include "app/PhoneLink.h"

#include "engine/Devices.h"
#include "engine/HIDPeripheral.h"
#include "engine/Routes.h"
#include "engine/ScreenCapture.h"
#include "platform/bluetooth/PlatformBluetooth.h"
#include "platform/video/CaptureDevices.h"

namespace velotrine {

namespace {

class ProcessPhoneLink final : public PhoneLink {
public:
    HTTPResponse handle(const HTTPRequest& request) override { return Routes::handle(request); }
    Routes::Reading read(const HTTPRequest& request) override { return Routes::read(request); }
    HTTPResponse play(const PhoneAction& action) override { return Routes::play(action); }
    Routes::PictureReading picture(const HTTPRequest& screenshot, const Routes::FrameChoice& frame) override {
        return Routes::picture(screenshot, frame);
    }
    std::shared_ptr<PhoneInput> input(const UUID& host) override { return Devices::shared().input(host); }
    std::shared_ptr<Screen> screenOf(const UUID& host) override {
        for (const Device& device : Devices::shared().all())
            if (device.host == host) return device.screen;
        return nullptr;
    }
    void startRegistry() override { Devices::shared().start(); }
    void startBluetooth() override { HIDPeripheral::shared().start(); }
    void restartBluetooth() override { HIDPeripheral::shared().restart(); }
    void startScreens() override { ScreenCapture::shared().start(); }
    void restartScreens() override { ScreenCapture::shared().restart(); }
    void match() override { Devices::shared().match(false, false); }
    bool bluetoothAllowedAlways() override {
        return platformBluetoothAuthorization() == BluetoothAuthorization::allowedAlways;
    }
    bool cameraAuthorized() override {
        return CaptureDevices::shared().authorization() == CaptureDevices::Authorization::authorized;
    }
};

} // namespace

PhoneLink& PhoneLink::shared() {
    static auto* link = new ProcessPhoneLink();
    return *link;
}

} // namespace velotrine
