// Rows are made once and changed in place, so the tray host only hears of what changed. Texts go
// through as plain text: a name another program reports can't add a keyboard mnemonic.
#include "ui/tray/MenuBarItem.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>

#include "log/Log.h"
#include "ui/design/Brand.h"

namespace velotrine {

namespace {

// A menu label shows "&" as the start of a mnemonic unless it is doubled.
QString plainLabel(const std::string& text) { return QString::fromStdString(text).replace('&', QStringLiteral("&&")); }

} // namespace

MenuBarItem::MenuBarItem(AppState& state, MenuContent::Actions actions) : state_(state), actions_(std::move(actions)) {
    build();
    tray_.setContextMenu(&menu_);
    tray_.setToolTip(QStringLiteral("Velotrine"));
    // A click on the icon opens the menu, as a right click does.
    connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
    });
    connection_ = state_.changed.connect([this] { update(); });
    update();
}

MenuBarItem::~MenuBarItem() { state_.changed.disconnect(connection_); }

void MenuBarItem::show() {
    tray_.show();
    if (QSystemTrayIcon::isSystemTrayAvailable() || noHostLogged_) return;
    noHostLogged_ = true;
    log("menu bar: the menu can't be shown: this desktop has no tray host (no StatusNotifierWatcher on the session bus "
        "and no system tray); open Velotrine again to show its window");
}

void MenuBarItem::build() {
    for (const MenuContent::Item& item : MenuContent::items(state_)) {
        QAction* action = item.kind == MenuContent::Kind::separator ? menu_.addSeparator() : menu_.addAction(QString());
        action->setCheckable(item.kind == MenuContent::Kind::toggle);
        if (!item.key.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.key)));
        const MenuContent::Row row = item.row;
        connect(action, &QAction::triggered, this, [this, row] {
            MenuContent::choose(row, state_, actions_);
            update(); // a switch the state refused to change shows its old value again
        });
        rows_.emplace_back(row, action);
    }
}

void MenuBarItem::update() {
    const auto items = MenuContent::items(state_);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = rows_[i].second;
        action->setVisible(items[i].shown);
        action->setText(plainLabel(items[i].text));
        action->setEnabled(items[i].enabled);
        action->setChecked(items[i].checked);
    }
    if (shownHealth_ != state_.health()) showIcon();
}

void MenuBarItem::showIcon() {
    shownHealth_ = state_.health();
    tray_.setIcon(Brand::menuBarImage(*shownHealth_));
}

} // namespace velotrine
