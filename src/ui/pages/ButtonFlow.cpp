#include "ui/pages/ButtonFlow.h"

#include <algorithm>


namespace velotrine {

ButtonFlow::ButtonFlow(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ButtonFlow::add(QWidget* button) {
    button->setParent(this);
    buttons_ << button;
    updateGeometry();
}

QList<QWidget*> ButtonFlow::shown() const {
    QList<QWidget*> shown;
    for (QWidget* button : buttons_)
        if (!button->isHidden()) shown << button;
    return shown;
}

QList<QPair<QWidget*, QRect>> ButtonFlow::places(int width) const {
    QList<QPair<QWidget*, QRect>> places;
    int lineTop = 0;
    int x = 0;
    int lineHeight = 0;
    qsizetype lineStart = 0;
    auto endLine = [&] {
        for (qsizetype i = lineStart; i < places.size(); ++i) {
            QRect& place = places[i].second;
            place.moveTop(lineTop + (lineHeight - place.height()) / 2);
        }
        lineTop += lineHeight + spacing_;
        lineStart = places.size();
        x = 0;
        lineHeight = 0;
    };
    for (QWidget* button : shown()) {
        const QSize size = button->sizeHint();
        if (x > 0 && x + size.width() > width) endLine();
        places << qMakePair(button, QRect(QPoint(x, 0), size));
        x += size.width() + spacing_;
        lineHeight = std::max(lineHeight, size.height());
    }
    if (lineStart < places.size()) endLine();
    return places;
}

QSize ButtonFlow::sizeHint() const {
    int width = 0;
    for (QWidget* button : shown()) width += button->sizeHint().width() + (width > 0 ? spacing_ : 0);
    return QSize(width, heightForWidth(width));
}

QSize ButtonFlow::minimumSizeHint() const {
    int width = 0;
    for (QWidget* button : shown()) width = std::max(width, button->sizeHint().width());
    return QSize(width, 0);
}

int ButtonFlow::heightForWidth(int width) const {
    int height = 0;
    for (const auto& [button, place] : places(width)) height = std::max(height, place.bottom() + 1);
    return height;
}

void ButtonFlow::setShown(QWidget* button, bool shown) {
    if (button->isHidden() != shown) return;
    button->setVisible(shown);
    updateGeometry();
    place();
}

void ButtonFlow::place() {
    for (const auto& [button, at] : places(width())) button->setGeometry(at);
}

void ButtonFlow::resizeEvent(QResizeEvent*) { place(); }

} // namespace velotrine
