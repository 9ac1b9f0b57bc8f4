// The setup window: the setup view at its fixed content size, titled "Velotrine"; closing it only hides it.
#pragma once

#include <functional>

#include <QWidget>

#include "app/AppState.h"

namespace velotrine {

class SetupView;

class SetupWindow final : public QWidget {
    Q_OBJECT
public:
    // `willClose` runs each time the window is about to close (and so to hide).
    SetupWindow(AppState& state, std::function<void()> willClose);

    SetupView& view() { return *view_; }
    // Places the window in the middle of its screen.
    void centre();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SetupView* view_;
    std::function<void()> willClose_;
};

} // namespace velotrine
