// How the route table reads an action's parameters from its JSON body, once it knows the phone.
#pragma once

#include "engine/PhoneAction.h"
#include "util/JsonWriter.h"

namespace velotrine::ActionParameters {

// `target` with the kind and the body's parameters filled in: points converted to fractions
// (pixels by the newest frame of the target's screen, scaled by "maxEdge", "width" and "height"
// winning) and clamped to the screen, times, movements, and the strokes of text and keys.
// Throws DeviceError, or Input::InputError for text and keys the keyboard can't send; a failure
// leaves nothing to play.
PhoneAction read(PhoneAction::Kind kind, const Json& body, PhoneAction target);

} // namespace velotrine::ActionParameters
