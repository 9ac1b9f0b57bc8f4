// A place in a page's column for a widget that is made anew when what it shows changes shape
// (a box that gains a button) or comes back (a notice whose own note must start empty).
#pragma once

#include <QWidget>

namespace velotrine {

class WidgetSlot : public QWidget {
    Q_OBJECT
public:
    explicit WidgetSlot(QWidget* parent = nullptr);

    // Holds `widget` in place of the one it held.
    void hold(QWidget* widget);
    // Holds nothing and takes no room. The widget held goes once the event it may be handling is
    // over (its own button may have caused the change).
    void clear();
    QWidget* held() const { return held_; }

private:
    QWidget* held_ = nullptr;
};

} // namespace velotrine
