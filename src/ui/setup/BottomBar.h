// The setup window's bar under the pages: "Back" on the left, the forward button on the right,
// which Return presses.
#pragma once

#include <functional>

#include <QMargins>

#include <QWidget>

#include "app/AppState.h"

namespace velotrine {

class StyledButton;

class BottomBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr QMargins padding{40, 16, 40, 16};
    // `closeKeyWindow` closes the window "Finish" was pressed in.
    BottomBar(AppState& state, std::function<void()> closeKeyWindow, QWidget* parent = nullptr);

    // Shows the state as it is now (the bar itself hides before step 1).
    void refresh();

    StyledButton& back() { return *back_; }
    StyledButton& forward() { return *forward_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& state_;
    std::function<void()> closeKeyWindow_;
    StyledButton* back_;
    StyledButton* forward_;
    bool forwardPrimary_ = false;
};

} // namespace velotrine
