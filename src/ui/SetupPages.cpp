#include "ui/SetupPages.h"

#include "ui/pages/AssistiveTouchPage.h"
#include "ui/pages/BluetoothPage.h"
#include "ui/pages/ConnectAIStep.h"
#include "ui/pages/OverviewPage.h"
#include "ui/pages/PairingPage.h"
#include "ui/pages/ScreenPage.h"
#include "ui/pages/TryItStep.h"

namespace velotrine {

int SetupPages::pageFor(int step) {
    const int steps = static_cast<int>(AppState::stepTitles().size());
    return step >= 1 && step <= steps ? step : 0;
}

QWidget* SetupPages::make(int page, AppState& state) {
    switch (pageFor(page)) {
    case 1: return new BluetoothPage(state);
    case 2: return new ScreenPage(state);
    case 3: return new PairingPage(state);
    case 4: return new AssistiveTouchPage(state);
    case 5: return new ConnectAIStep(state);
    // The test the page runs is the shown state's own: the live window shows the process's state,
    // and a faked state's page never reaches the live one.
    case 6: return new TryItStep(state, state.test);
    default: return new OverviewPage(state);
    }
}

} // namespace velotrine
