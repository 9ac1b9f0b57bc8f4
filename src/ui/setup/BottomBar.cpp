#include "ui/setup/BottomBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>

#include "ui/setup/BottomBarContent.h"
#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/StyledButton.h"

namespace velotrine {

BottomBar::BottomBar(AppState& state, std::function<void()> closeKeyWindow, QWidget* parent)
    : QWidget(parent), state_(state), closeKeyWindow_(std::move(closeKeyWindow)),
      back_(new StyledButton(QStringLiteral("Back"), SecondaryButton{})),
      forward_(new StyledButton(QString(), primaryOrSecondary(false))) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->addWidget(back_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(forward_, 0, Qt::AlignVCenter);
    connect(back_, &QAbstractButton::clicked, this, [this] { BottomBarContent::back(state_); });
    connect(forward_, &QAbstractButton::clicked, this, [this] { BottomBarContent::forwardAction(state_, closeKeyWindow_); });
    // The forward button is the window's default button; a shortcut of a hidden bar does not fire.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, forward_, &QAbstractButton::click);
    refresh();
}

void BottomBar::refresh() {
    const BottomBarContent content = BottomBarContent::of(state_);
    setVisible(content.shown);
    forward_->setText(QString::fromStdString(content.forward));
    if (content.forwardPrimary == forwardPrimary_) return;
    forwardPrimary_ = content.forwardPrimary;
    forward_->setButtonStyle(primaryOrSecondary(forwardPrimary_));
}

void BottomBar::paintEvent(QPaintEvent*) { QPainter(this).fillRect(QRectF(0, 0, width(), Brand::lineWidth), Brand::line); }

} // namespace velotrine
