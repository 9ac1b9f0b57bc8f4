#include "ui/setup/RailContent.h"

#include "engine/AppInfo.h"
#include "ui/tray/ScreenLine.h"
#include "util/Utf8.h"

namespace velotrine {

std::vector<RailContent::Row> RailContent::rows(const AppState& state) {
    const int step = state.step();
    const auto next = state.nextStep();
    std::vector<Row> rows{Row{.step = 0, .title = "Overview", .shown = step == 0}};
    const auto& titles = AppState::stepTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        rows.push_back(Row{n, titles[i], step == n, next == n, state.item(n).state});
    }
    return rows;
}

std::vector<RailContent::StatusLine> RailContent::status(const AppState& state) {
    const bool connected = state.phoneConnected();
    std::vector<StatusLine> lines{
        {connected, connected ? "iPhone connected" : "iPhone not connected"},
        {state.screenSource() != AppState::Source::none, screenLine(state.screenSource())},
        {state.bluetoothReady(), "Bluetooth: " + Utf8::lowercased(state.bluetoothSummary())},
    };
    if (state.paused()) lines.push_back({false, "Control paused"});
    return lines;
}

std::string RailContent::version() { return "Version " + AppInfo::version(); }

} // namespace velotrine
