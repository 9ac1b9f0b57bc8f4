// The screen-source page's steps without a cable: the AirPlay receiver, the screen-recording
// permission and the mirroring from the iPhone, their checks and the buttons that fix them (they
// go on onto a second line where the column is too narrow for all three).
#pragma once

#include <functional>

#include <QWidget>

#include "app/AppState.h"
#include "ui/pages/ScreenModel.h"

namespace velotrine {

class ButtonFlow;
class CheckRow;
class FixButton;
class NumberedLine;
class StyledButton;

class AirPlayInstructions final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardTopMargin = 6;
    static constexpr int rowSpacing = 2;
    static constexpr int buttonSpacing = 10;
    static constexpr double relaunchDelay = 0.2; // seconds

    // `relaunch` starts the app again after a delay and quits this copy.
    AirPlayInstructions(AppState& state, std::function<void(double seconds)> relaunch, QWidget* parent = nullptr);

    void display(const ScreenModel::AirPlay& airplay, const std::string& macName);

    const NumberedLine& mirroringLine() const { return *mirroringLine_; }
    const CheckRow& receiver() const { return *receiver_; }
    const CheckRow& recording() const { return *recording_; }
    const CheckRow& mirroring() const { return *mirroring_; }
    FixButton& receiverSettings() const { return *receiverSettings_; }
    FixButton& allowRecording() const { return *allowRecording_; }
    StyledButton& reopen() const { return *reopen_; }

private:
    NumberedLine* mirroringLine_;
    CheckRow* receiver_;
    CheckRow* recording_;
    CheckRow* mirroring_;
    FixButton* receiverSettings_;
    FixButton* allowRecording_;
    StyledButton* reopen_;
    ButtonFlow* buttons_;
};

} // namespace velotrine
