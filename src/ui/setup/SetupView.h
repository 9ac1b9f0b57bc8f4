// The setup window's content: the rail, a 1-point divider, and the page of the current step
// with the bottom bar under it from step 1 on.
#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>

#include "app/AppState.h"

namespace velotrine {

class BottomBar;
class Rail;
class Scroller;

class SetupView final : public QWidget {
    Q_OBJECT
public:
    // The window's content size, in points.
    static constexpr QSize contentSize{880, 680};
    // Around the page in the content column.
    static constexpr QMargins pageMargins{40, 44, 40, 24};

    // Follows `state` from here on. "Finish" closes the application's active window.
    explicit SetupView(AppState& state, QWidget* parent = nullptr);
    ~SetupView() override;

    BottomBar& bottomBar() { return *bottomBar_; }
    // The page shown: 0 the overview, 1 to 6 the steps.
    int page() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* column();

    AppState& state_;
    Rail* rail_;
    Scroller* scroller_ = nullptr;
    BottomBar* bottomBar_ = nullptr;
    int page_ = -1;
    ChangeSignal::Connection connection_ = 0;
};

} // namespace velotrine
