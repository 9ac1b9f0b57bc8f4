// The menu of the menu-bar item: what each row shows for a state, and what choosing it does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/AppState.h"

namespace velotrine {

struct MenuContent {
    MenuContent() = delete;

    // Every row the menu can hold, top to bottom.
    enum class Row {
        headline,
        noticeDetail,
        noticeFix,
        screen,
        otherEngine,
        topSeparator,
        openSetup,
        test,
        reconnect,
        pause,
        askBeforePayments,
        openAtLogin,
        bottomSeparator,
        version,
        quit,
    };
    // A text is an inactive (greyed) item; a toggle carries a check mark while it is on.
    enum class Kind { text, button, toggle, separator };

    struct Item {
        Row row;
        Kind kind;
        bool shown = true;
        std::string text{};
        bool enabled = false;
        bool checked = false;
        std::string key{}; // the key sequence in Qt's portable form ("Ctrl+Q"); empty: none
        friend bool operator==(const Item&, const Item&) = default;
    };

    // What choosing a row calls outside the state.
    struct Actions {
        std::function<void()> showSetup; // opens the setup window on the page the state's step names
        std::function<void()> quit;
    };

    // Every row in order, those not shown for this state included (with `shown` false).
    static std::vector<Item> items(const AppState& state);
    // Runs the row's action; rows that are texts or separators do nothing.
    static void choose(Row row, AppState& state, const Actions& actions);
};

} // namespace velotrine
