// The menu-bar item: a tray icon (a StatusNotifierItem where the desktop hosts them) with the app's menu.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include "app/AppState.h"
#include "ui/tray/MenuContent.h"

class QAction;

namespace velotrine {

class MenuBarItem final : public QObject {
    Q_OBJECT
public:
    // Builds the menu's rows once; they follow `state` from here on.
    MenuBarItem(AppState& state, MenuContent::Actions actions);
    ~MenuBarItem() override;

    // Puts the icon in the tray. Without a tray host nothing shows, the log says why, once, and
    // the app runs on.
    void show();

private:
    void build();
    void update();
    void showIcon();

    AppState& state_;
    MenuContent::Actions actions_;
    QMenu menu_;
    QSystemTrayIcon tray_;
    std::vector<std::pair<MenuContent::Row, QAction*>> rows_;
    std::optional<AppState::Health> shownHealth_;
    ChangeSignal::Connection connection_ = 0;
    bool noHostLogged_ = false;
};

} // namespace velotrine
