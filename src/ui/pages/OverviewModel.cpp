#include "ui/pages/OverviewModel.h"

#include "app/AppServices.h"
#include "app/EngineHost.h"
#include "engine/AppInfo.h"

namespace velotrine {

namespace {

OverviewModel::Header headerOf(const AppState& state) {
    if (state.setupComplete()) {
        if (state.notice()) return {"Overview", "Your AI can't use the iPhone right now", "The box below says why and what to do."};
        return {"Overview", "Your iPhone is ready",
                "Ask Claude or Codex to do something on your iPhone. If it stops working, this page says why."};
    }
    if (!state.setupDone() && state.nextStep() == 1)
        return {"Welcome", "Let your AI use your iPhone",
                "Velotrine connects your iPhone to this Mac, so Claude or Codex can see the screen and tap, swipe and type for you. "
                "Nothing to install on the phone."};
    return {"Overview", "Setup", "Do the highlighted step next. The others update by themselves."};
}

// A button needs both a fix and a label.
std::optional<FixAction> button(const std::optional<Fix>& fix, const std::optional<std::string>& label, bool primary) {
    if (!fix || !label) return std::nullopt;
    return FixAction{*fix, *label, primary};
}

std::optional<OverviewModel::Box> problemOf(const AppState& state) {
    const auto notice = state.notice();
    // Before the phone was set up the checklist guides the owner; but when the engine could not
    // start, no step can be done, and the checklist can't say why.
    const bool engineFailed = !state.demo() && state.services().engine->failure();
    if (!notice || !(state.phoneWasSetUp() || engineFailed)) return std::nullopt;
    return OverviewModel::Box{notice->title, notice->detail, button(notice->fix, notice->fixLabel, true)};
}

std::optional<OverviewModel::Box> pausedOf(const AppState& state) {
    if (!state.paused()) return std::nullopt;
    return OverviewModel::pausedBox();
}

std::optional<OverviewModel::Box> notInApplicationsOf(const AppState& state, const OverviewModel::Location& location) {
    if (location.inApplications || state.demo() || state.nextStep() == 5) return std::nullopt;
    std::string detail = state.moveError().value_or(
        "It's running from " + location.name +
        ". Move it to Applications now, so your AI app can still find it after you eject the disk image or clean up Downloads.");
    return OverviewModel::applicationsBox(std::move(detail));
}

std::vector<OverviewModel::Row> rowsOf(const AppState& state) {
    const auto next = state.nextStep();
    const auto items = state.checklist();
    const int last = static_cast<int>(AppState::stepTitles().size());
    std::vector<OverviewModel::Row> rows;
    for (const ChecklistItem& item : items) {
        const bool isNext = next == item.step;
        std::optional<FixAction> fix;
        if (isNext) fix = button(item.fix, item.fixLabel, true);
        else if (item.state == CheckState::problem) fix = button(item.fix, item.fixLabel, false);
        rows.push_back({item, isNext, fix, item.step < last});
    }
    return rows;
}

OverviewModel::Payments paymentsOf(const AppState& state) {
    const bool on = state.askBeforePayments();
    return {on, !state.usingOtherEngine(), on ? "lock.shield.fill" : "lock.open.fill",
            on ? "Before your AI pays, buys or sends money on the iPhone, Velotrine stops and asks you here on the Mac."
               : "Off: your AI can pay, buy or send money on the iPhone without asking you."};
}

} // namespace

OverviewModel::Box OverviewModel::pausedBox() {
    return {"Control is paused", "Your AI can look at the iPhone but can't tap or type until you turn control back on.",
            FixAction{Fix::resume, "Turn control back on"}};
}

OverviewModel::Box OverviewModel::applicationsBox(std::string detail) {
    return {"Velotrine isn't in your Applications folder", std::move(detail), FixAction{Fix::moveToApplications, "Move to Applications"}};
}

OverviewModel::Location OverviewModel::Location::of(const AppState& state) {
    const bool inApplications = state.services().isInApplications();
    return {inApplications, inApplications ? std::string() : AppInfo::locationName()};
}

OverviewModel OverviewModel::of(const AppState& state, const Location& location) {
    OverviewModel model;
    model.header = headerOf(state);
    model.problem = problemOf(state);
    model.otherEngine = state.usingOtherEngine();
    model.paused = pausedOf(state);
    model.notInApplications = notInApplicationsOf(state, location);
    model.rows = rowsOf(state);
    model.payments = paymentsOf(state);
    if (!model.problem)
        model.footer = state.setupComplete() ? "Velotrine stays in the menu bar. You can pause control there at any time."
                                             : "About five minutes. Each step turns green by itself when it's done.";
    return model;
}

} // namespace velotrine
