// What a widget draws past its own edges, such as a shadow or a cable, takes no room in the layout
// and must not be cut off by the widgets that hold it. Such a widget is drawn by a companion that
// lies over it with that room around it, in the nearest ancestor marked as an overhang area (the
// setup window's page area, so that only the window's edges cut it) or else in its top-level
// widget. The companion follows the widget's place, size and visibility there, through every
// ancestor between, and lets clicks through. A widget without a parent draws itself.
#pragma once

#include <functional>
#include <vector>

#include <QMarginsF>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace velotrine {

class Overhang final : public QObject {
    Q_OBJECT
public:
    using Room = std::function<QMarginsF()>;
    using Paint = std::function<void(QPainter&)>;

    // `paint` draws `owner` with the painter's origin at the owner's top left; `room` says how far
    // the drawing reaches past the owner on each side, in points. A member of the owner, so that
    // it goes before the owner's widget does.
    Overhang(QWidget& owner, Room room, Paint paint);
    ~Overhang() override;

    // Widgets inside `area` draw their overhang in it.
    static void markArea(QWidget& area);

    // From the owner's paint event: draws the owner, through its companion when it has one.
    void paintOwner();
    // The room changed: the companion takes its new size.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Companion;

    QWidget* area() const;
    void watchAncestors();
    void place();

    QWidget& owner_;
    Room room_;
    Paint paint_;
    QPointer<Companion> companion_;
    std::vector<QPointer<QWidget>> watched_; // the owner's ancestors up to the area
};

} // namespace velotrine
