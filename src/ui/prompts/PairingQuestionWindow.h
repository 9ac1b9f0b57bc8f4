// One pairing question on screen: the floating window with its countdown, shown on the main thread.
#pragma once

#include <functional>

#include "platform/bluetooth/PairingGate.h"
#include "util/Clock.h"

namespace velotrine {

class PairingQuestionView;
class PanelWindow;
class PromptModel;

class PairingQuestionWindow {
public:
    static constexpr const char* windowTitle = "Velotrine: connect a new device";
    static constexpr int armMilliseconds = 1000;

    // Shows the window at once. `answered` gets the owner's answer at most once; closing the
    // window answers no, as Don't Connect does. Main thread only, like everything here.
    PairingQuestionWindow(const PairingQuestion& question, const Clock& clock, std::function<void(bool connect)> answered);
    // Takes the window away, answered or not.
    ~PairingQuestionWindow();
    PairingQuestionWindow(const PairingQuestionWindow&) = delete;
    PairingQuestionWindow& operator=(const PairingQuestionWindow&) = delete;

    PanelWindow& panel() const { return *panel_; }
    PairingQuestionView& view() const { return *view_; }
    PromptModel& model() const { return *model_; }

private:
    // What the buttons, the Escape key and closing the window do.
    void answer(bool connect);

    std::function<void(bool)> answered_;
    PanelWindow* panel_;  // owns the model and the view; deleted once off screen
    PromptModel* model_;
    PairingQuestionView* view_;
};

} // namespace velotrine
