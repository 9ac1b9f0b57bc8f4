#include "ui/prompts/PanelWindow.h"

#include <QCloseEvent>

#include "ui/prompts/OnEveryWorkspace.h"

namespace velotrine {

PanelWindow::PanelWindow(std::function<void()> closedFromOutside)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      closedFromOutside_(std::move(closedFromOutside)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PanelWindow::present() {
    OnEveryWorkspace::show(*this);
    raise();
    activateWindow();
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    QMetaObject::invokeMethod(this, closedFromOutside_, Qt::QueuedConnection);
}

} // namespace velotrine
