// The round status mark of a setup step: a green check, a neutral ring or an amber "!".
#pragma once

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include "app/CheckState.h"

namespace velotrine {

class CheckIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr double side = 20;
    static constexpr double ringWidth = 2;
    static constexpr double ringStart = 0.3; // the part of the ring drawn in the stronger colour
    static constexpr double checkSize = 10;
    static constexpr double bangSize = 12;
    static constexpr int fadeMilliseconds = 250;

    explicit CheckIcon(CheckState state, QWidget* parent = nullptr);

    CheckState state() const { return state_; }
    // A change into or out of `done` cross-fades the marks; any other change switches at once.
    void setState(CheckState state);
    static bool animates(CheckState from, CheckState to);
    bool animating() const { return fade_.state() == QAbstractAnimation::Running; }
    // Ends a fade under way: the current mark shows at once (a view that was just made).
    void settle();

    // The mark of `state` filling `frame`, at the painter's opacity (the rail's step dots share
    // the done and problem marks).
    static void draw(QPainter& painter, CheckState state, const QRectF& frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A filled circle with the white check (done) or "!" (problem) in the middle.
    static void drawDisc(QPainter& painter, const QRectF& frame, QColor fill, CheckState state);

    CheckState state_;
    CheckState previous_;
    QVariantAnimation fade_;
};

} // namespace velotrine
