// The pages of the setup window, one for the overview and one for each step.
#pragma once

#include <QWidget>

#include "app/AppState.h"

namespace velotrine {

struct SetupPages {
    SetupPages() = delete;

    // The page that `step` shows: 1 to 6 the steps, 0 the overview, which every other value shows too.
    static int pageFor(int step);
    // A new page widget for `page`, reading `state`.
    static QWidget* make(int page, AppState& state);
};

} // namespace velotrine
