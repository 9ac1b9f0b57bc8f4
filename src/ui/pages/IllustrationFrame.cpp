#include "ui/pages/IllustrationFrame.h"

#include <QChildEvent>

#include "ui/illustrations/PhoneIllustration.h"

namespace velotrine {

IllustrationFrame::IllustrationFrame(QWidget* parent) : QWidget(parent) { setFixedSize(frameSize); }

void IllustrationFrame::add(PhoneIllustration* picture) {
    picture->setScale(scale);
    picture->setParent(this);
    picture->show();
    place();
}

void IllustrationFrame::place() {
    for (QWidget* picture : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QSize size = picture->size();
        picture->setGeometry((width() - size.width()) / 2, 0, size.width(), size.height());
    }
}

void IllustrationFrame::resizeEvent(QResizeEvent*) { place(); }

void IllustrationFrame::childEvent(QChildEvent* event) {
    if (event->type() == QEvent::ChildPolished) place();
    QWidget::childEvent(event);
}

} // namespace velotrine
