#include "ui/setup/SetupPages.h"

#include "ui/pages/AssistiveTouchStep.h"
#include "ui/pages/BluetoothStep.h"
#include "ui/pages/ConnectAIStep.h"
#include "ui/pages/OverviewStep.h"
#include "ui/pages/PairStep.h"
#include "ui/pages/ScreenStep.h"
#include "ui/pages/TryItStep.h"

namespace velotrine {

int SetupPages::pageFor(int step) {
    const int steps = static_cast<int>(AppState::stepTitles().size());
    return step >= 1 && step <= steps ? step : 0;
}

QWidget* SetupPages::make(int page, AppState& state) {
    switch (pageFor(page)) {
    case 1: return new BluetoothStep(state);
    case 2: return new ScreenStep(state);
    case 3: return new PairStep(state);
    case 4: return new AssistiveTouchStep(state);
    case 5: return new ConnectAIStep(state);
    // The test the page runs is the shown state's own: the live window shows the process's state,
    // and a faked state's page never reaches the live one.
    case 6: return new TryItStep(state, state.test);
    default: return new OverviewStep(state);
    }
}

} // namespace velotrine
