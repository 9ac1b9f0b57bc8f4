// The box that says another program (or another copy of this app) serves the phone connection,
// with the button that quits those programs and reopens this copy.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "app/AppState.h"
#include "app/ChangeSignal.h"
#include "ui/components/TintedBox.h"

namespace velotrine {

class StyledButton;
class TextLabel;

class OtherEngineNotice : public TintedBox {
    Q_OBJECT
public:
    static constexpr double iconSize = 16;
    static constexpr int lineGap = 8;
    static constexpr double messageSize = 14;
    static constexpr double noteSize = 12;
    static constexpr double backgroundOpacity = 0.06;
    static constexpr double relaunchDelay = 1.5; // seconds

    // What the button does; `standard()` quits the other engines and relaunches this app.
    struct Actions {
        std::function<std::vector<std::string>()> quitOthers;
        std::function<void(double seconds)> relaunch;
        static Actions standard();
    };

    explicit OtherEngineNotice(AppState& state, Actions actions = Actions::standard(), QWidget* parent = nullptr);
    ~OtherEngineNotice() override;

    static QString message(const std::string& otherEngineName);
    // The line under the button after quitting these programs.
    static QString note(const std::vector<std::string>& quit);

    const TextLabel& messageLabel() const { return *message_; }
    // The note shown under the button; nothing before the first click.
    std::optional<QString> shownNote() const;
    StyledButton& switchButton() const { return *button_; }

private:
    void switchToThisCopy();

    AppState& state_;
    Actions actions_;
    TextLabel* message_;
    StyledButton* button_;
    TextLabel* note_;
    ChangeSignal::Connection stateWatch_;
};

} // namespace velotrine
