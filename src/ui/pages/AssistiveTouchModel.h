// What the AssistiveTouch page shows for a state: the finding, the check button and the owner's answer.
#pragma once

#include <optional>
#include <string>

#include "app/AppState.h"
#include "ui/pages/CheckLine.h"

namespace velotrine {

struct AssistiveTouchModel {
    struct CheckButton {
        std::string label;
        bool primary = true; // else the secondary style
        bool enabled = true;
        friend bool operator==(const CheckButton&, const CheckButton&) = default;
    };
    // The owner's own answer: "It's on", "It's off", or no button.
    enum class Answer { itsOn, itsOff, none };

    CheckLine status;
    std::optional<CheckButton> check; // only while a check is possible
    Answer answer = Answer::none;

    // The phone is connected, shows its screen and takes input.
    static bool checkPossible(const AppState& state);
    static AssistiveTouchModel of(const AppState& state);
    friend bool operator==(const AssistiveTouchModel&, const AssistiveTouchModel&) = default;
};

} // namespace velotrine
