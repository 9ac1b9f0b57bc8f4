// The window of a question to the owner: it floats above other windows on every workspace, so it
// reaches the owner wherever they work, and a close from outside (the window manager, a key of the
// desktop) is passed on while the window stays until its owner takes it away.
#pragma once

#include <functional>

#include <QWidget>

namespace velotrine {

class PanelWindow final : public QWidget {
public:
    explicit PanelWindow(std::function<void()> closedFromOutside);

    // Shows the window in front of every other, on every workspace, and gives it the keyboard.
    void present();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closedFromOutside_;
};

} // namespace velotrine
