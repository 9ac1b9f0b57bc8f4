#include "ui/setup/SetupWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/setup/SetupView.h"

namespace velotrine {

SetupWindow::SetupWindow(AppState& state, std::function<void()> willClose)
    : view_(new SetupView(state)), willClose_(std::move(willClose)) {
    setWindowTitle(QStringLiteral("Velotrine"));
    setFixedSize(SetupView::contentSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void SetupWindow::centre() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize room = area.size() - frameGeometry().size();
    move(area.topLeft() + QPoint(room.width() / 2, room.height() / 2));
}

void SetupWindow::closeEvent(QCloseEvent* event) {
    willClose_();
    QWidget::closeEvent(event); // accepted: the window hides and stays for the next opening
}

// A press on the background, which no control took, moves the window as its title bar would.
void SetupWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace velotrine
