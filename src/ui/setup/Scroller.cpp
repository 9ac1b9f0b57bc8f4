#include "ui/setup/Scroller.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velotrine {

Scroller::Scroller(bool enabled, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!enabled) return;
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

void Scroller::setContent(QWidget* content) {
    // A button of the old content may be what changed the page: it goes once its click is over.
    if (scroll_) scroll_->takeWidget();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    if (scroll_) {
        scroll_->setWidget(content);
    } else {
        content->setParent(this);
        content->show();
    }
    content_ = content;
    placeContent();
}

void Scroller::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeContent();
}

// Content outside a layout asks its parent to lay it out again when it needs another height, as
// when a text it shows changes and wraps onto more lines.
bool Scroller::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) placeContent();
    return QWidget::event(event);
}

// At least the area's height, more when the content needs it; what lies below is not drawn.
void Scroller::placeContent() {
    if (scroll_ || !content_) return;
    const int needed = content_->hasHeightForWidth() ? content_->heightForWidth(width()) : content_->sizeHint().height();
    content_->setGeometry(0, 0, width(), std::max(height(), needed));
}

} // namespace velotrine
