#include "ui/components/Overhang.h"

#include <QEvent>

namespace velotrine {

namespace {
const char* const areaProperty = "velotrineOverhangArea";
} // namespace

class Overhang::Companion final : public QWidget {
public:
    Companion(Overhang& overhang, QWidget* area) : QWidget(area), overhang_(overhang) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QMarginsF room = overhang_.room_();
        painter.translate(room.left(), room.top());
        overhang_.paint_(painter);
    }

private:
    Overhang& overhang_;
};

Overhang::Overhang(QWidget& owner, Room room, Paint paint)
    : owner_(owner), room_(std::move(room)), paint_(std::move(paint)) {
    owner_.installEventFilter(this);
}

Overhang::~Overhang() {
    for (const QPointer<QWidget>& ancestor : watched_)
        if (ancestor) ancestor->removeEventFilter(this);
    delete companion_.data();
}

void Overhang::markArea(QWidget& area) { area.setProperty(areaProperty, true); }

void Overhang::paintOwner() {
    if (companion_) {
        companion_->update();
        return;
    }
    QPainter painter(&owner_);
    paint_(painter);
}

void Overhang::refresh() { place(); }

QWidget* Overhang::area() const {
    QWidget* area = owner_.parentWidget();
    if (!area) return nullptr;
    while (!area->property(areaProperty).toBool() && area->parentWidget()) area = area->parentWidget();
    return area;
}

bool Overhang::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        watchAncestors();
        place();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: place(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// Moves of any widget between the owner and the area move the owner within the area; the area
// itself may be put into another, which then holds the companion.
void Overhang::watchAncestors() {
    for (const QPointer<QWidget>& ancestor : watched_)
        if (ancestor) ancestor->removeEventFilter(this);
    watched_.clear();
    QWidget* const inside = area();
    for (QWidget* ancestor = owner_.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        watched_.emplace_back(ancestor);
        if (ancestor == inside) break;
    }
}

void Overhang::place() {
    QWidget* const inside = area();
    if (!inside) {
        delete companion_.data();
        owner_.update();
        return;
    }
    if (!companion_) companion_ = new Companion(*this, inside);
    else if (companion_->parentWidget() != inside) companion_->setParent(inside);
    const QRectF owner(QPointF(owner_.mapTo(inside, QPoint(0, 0))), QSizeF(owner_.size()));
    companion_->setGeometry(owner.marginsAdded(room_()).toAlignedRect());
    companion_->setVisible(owner_.isVisibleTo(inside));
    companion_->raise();
    companion_->update();
}

} // namespace velotrine
