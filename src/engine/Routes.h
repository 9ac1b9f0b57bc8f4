// The engine's HTTP API: status, phones, matching and pairing, screenshots and the seven input actions.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <variant>

#include "engine/BluetoothHosts.h"
#include "engine/Devices.h"
#include "engine/HTTPRequest.h"
#include "engine/HTTPResponse.h"
#include "engine/PhoneAction.h"

namespace velotrine::Routes {

// The action paths.
inline const std::set<std::string> actions = {"/tap", "/swipe", "/move", "/nudge", "/type", "/key", "/home"};

// Any request to its answer, over the process's registry and peripheral. Never throws; blocks
// while a matching pass or a gesture runs; callable from many threads at once.
HTTPResponse handle(const HTTPRequest& request);
// The same over a given registry and peripheral.
HTTPResponse handle(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts);

// A POST to an action path, read: what it will do on which phone, or the answer that refuses it
// (the answer handle gives, nothing played). Reading may run a matching pass to find the phone's host.
using Reading = std::variant<PhoneAction, HTTPResponse>;
Reading read(const HTTPRequest& request);
Reading read(const HTTPRequest& request, Devices& devices, BluetoothHosts& hosts);
// Plays what was read: the action answer, or the driver's refusal. An action answers as handle
// answers its request because handle reads and plays it this way.
HTTPResponse play(const PhoneAction& action);
HTTPResponse play(const PhoneAction& action, Devices& devices);

// The pixels GET "/screenshot" encodes for a request: the phone its selector names, a frame of
// that phone's screen, and the frame as the route's "maxWidth" and "maxEdge" size it (the frame
// itself when they keep its size). Both pictures are empty when the screen gave no frame.
struct Picture {
    Device device;
    SharedImage frame;
    SharedImage image;
};
// Which frame of the screen: the newest, or one its caller waits for.
using FrameChoice = std::function<SharedImage(const Screen&)>;
SharedImage newestFrame(const Screen& screen);
// The pixels, or the answer that refuses the request (the phone selection's 400).
using PictureReading = std::variant<Picture, HTTPResponse>;
PictureReading picture(const HTTPRequest& request, const FrameChoice& frame);
PictureReading picture(const HTTPRequest& request, Devices& devices, const FrameChoice& frame);
// The same for a phone already chosen.
Picture pictureOf(Device device, const HTTPRequest& request, const FrameChoice& frame);

} // namespace velotrine::Routes
