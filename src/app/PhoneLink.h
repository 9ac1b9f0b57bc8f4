// What the engine host starts and asks of this process's phone link: the registry, the Bluetooth peripheral, the USB screens and the route table.
#pragma once

#include <memory>

#include "engine/HTTPRequest.h"
#include "engine/HTTPResponse.h"
#include "engine/Routes.h"

namespace velotrine {

class PhoneLink {
public:
    // The process's own: the route table over the process's registry, peripheral and screens.
    static PhoneLink& shared();

    virtual ~PhoneLink() = default;

    // The route table's answer.
    virtual HTTPResponse handle(const HTTPRequest& request) = 0;
    // The route table's reading of a POST to an action path, and the playing of a reading: an
    // action answers as handle answers it when it is read, then played.
    virtual Routes::Reading read(const HTTPRequest& request) = 0;
    virtual HTTPResponse play(const PhoneAction& action) = 0;
    // The pixels GET "/screenshot" would encode for the request, made of the frame `frame` chooses.
    virtual Routes::PictureReading picture(const HTTPRequest& screenshot, const Routes::FrameChoice& frame) = 0;
    // The input driver of a phone's Bluetooth host, the one its actions play on.
    virtual std::shared_ptr<PhoneInput> input(const UUID& host) = 0;
    // The USB screen paired with the host, while the host is connected; nothing when the phone
    // shows its screen over USB to no one.
    virtual std::shared_ptr<Screen> screenOf(const UUID& host) = 0;
    // Loads the saved pairings and starts matching screens with hosts as they come.
    virtual void startRegistry() = 0;
    virtual void startBluetooth() = 0;
    virtual void restartBluetooth() = 0;
    virtual void startScreens() = 0;
    virtual void restartScreens() = 0;
    // One matching pass, neither forced nor probing; blocks until it has run.
    virtual void match() = 0;

    // The permissions as the system reports them now, without asking the owner.
    virtual bool bluetoothAllowedAlways() = 0;
    virtual bool cameraAuthorized() = 0;
};

} // namespace velotrine
