// A setup page: made once each time it comes into view, it then follows the state and shows every
// change in place, so nothing flickers and focus and scroll position stay where they are.
#pragma once

#include <utility>
#include <vector>

#include <QVBoxLayout>
#include <QWidget>

#include "app/AppState.h"
#include "app/ChangeSignal.h"

namespace velotrine {

class Page : public QWidget {
    Q_OBJECT
public:
    ~Page() override;

    // Shows what the state gives now.
    virtual void refresh() = 0;

protected:
    explicit Page(AppState& state, QWidget* parent = nullptr);

    // Shows the state, its marks at once, and follows it from now on; the page calls it once its
    // widgets are made. `also`: further models the page shows, followed the same way.
    void follow(std::initializer_list<ChangeSignal*> also = {});

    AppState& state() const { return state_; }
    // The page's own column, leading-aligned, without spacing of its own.
    QVBoxLayout* column() const { return column_; }

private:
    AppState& state_;
    QVBoxLayout* column_;
    std::vector<std::pair<ChangeSignal*, ChangeSignal::Connection>> watches_;
};

} // namespace velotrine
