// The rows of the menu-bar menu. A notice takes the place of the screen line; the switches that
// act on this process's engine are greyed out while another program runs it.
#include "ui/tray/MenuContent.h"

#include "engine/AppInfo.h"
#include "ui/tray/ScreenLine.h"

namespace velotrine {

namespace {

using Item = MenuContent::Item;
using Kind = MenuContent::Kind;
using Row = MenuContent::Row;

Item text(Row row, std::string text, bool shown = true) {
    return Item{.row = row, .kind = Kind::text, .shown = shown, .text = std::move(text)};
}
Item separator(Row row) { return Item{.row = row, .kind = Kind::separator}; }
Item button(Row row, std::string text, bool enabled = true, std::string key = "", bool shown = true) {
    return Item{.row = row, .kind = Kind::button, .shown = shown, .text = std::move(text), .enabled = enabled, .key = std::move(key)};
}
Item toggle(Row row, std::string text, bool checked, bool enabled) {
    return Item{.row = row, .kind = Kind::toggle, .text = std::move(text), .enabled = enabled, .checked = checked};
}

bool canTest(const AppState& state) {
    return state.stepDone(1) && state.stepDone(2) && state.stepDone(3) && !state.paused();
}

} // namespace

std::vector<Item> MenuContent::items(const AppState& state) {
    const auto notice = state.notice();
    const bool noticeHasButton = notice && notice->fix && notice->fixLabel;
    const bool local = !state.usingOtherEngine();
    const bool setUp = state.phoneWasSetUp();
    return {
        text(Row::headline, state.headline()),
        text(Row::noticeDetail, notice ? notice->detail : "", notice.has_value()),
        button(Row::noticeFix, noticeHasButton ? *notice->fixLabel + "\u2026" : "", true, "", noticeHasButton),
        text(Row::screen, screenLine(state.screenSource()), !notice && setUp),
        text(Row::otherEngine, state.otherEngineName() + " runs the iPhone connection", !local),
        separator(Row::topSeparator),
        button(Row::openSetup, setUp ? "Open Velotrine\u2026" : "Continue Setup\u2026", true, "Ctrl+,"),
        button(Row::test, "Test the iPhone\u2026", canTest(state)),
        button(Row::reconnect, "Reconnect", local),
        toggle(Row::pause, "Pause control", state.paused(), local),
        toggle(Row::askBeforePayments, "Ask me before payments", state.askBeforePayments(), local),
        toggle(Row::openAtLogin, "Open at login", state.launchAtLogin(), true),
        separator(Row::bottomSeparator),
        text(Row::version, "Velotrine " + AppInfo::version()),
        button(Row::quit, "Quit Velotrine", true, "Ctrl+Q"),
    };
}

void MenuContent::choose(Row row, AppState& state, const Actions& actions) {
    // The fixes hand over the page they lead to after setting the step; the window opens on it.
    const auto openWindow = [&actions](int) { actions.showSetup(); };
    switch (row) {
    case Row::noticeFix:
        if (auto notice = state.notice(); notice && notice->fix) state.perform(*notice->fix, openWindow);
        return;
    case Row::openSetup:
        state.step = state.phoneWasSetUp() ? 0 : state.nextStep().value_or(0);
        actions.showSetup();
        return;
    case Row::test: state.perform(Fix::test, openWindow); return;
    case Row::reconnect: state.perform(Fix::reconnect); return;
    case Row::pause: state.setPaused(!state.paused()); return;
    case Row::askBeforePayments: state.setAskBeforePayments(!state.askBeforePayments()); return;
    case Row::openAtLogin: state.setLaunchAtLogin(!state.launchAtLogin()); return;
    case Row::quit: actions.quit(); return;
    case Row::headline:
    case Row::noticeDetail:
    case Row::screen:
    case Row::otherEngine:
    case Row::topSeparator:
    case Row::bottomSeparator:
    case Row::version: return;
    }
}

} // namespace velotrine
