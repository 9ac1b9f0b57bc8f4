// The app's own on/off switch: an accent capsule with a white knob. A click only asks the caller
// to toggle; the switch shows whatever value the caller sets.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

namespace velotrine {

class Switch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double trackWidth = 38;
    static constexpr double trackHeight = 22;
    static constexpr double knobSide = 18;
    static constexpr double knobMargin = 2;
    static constexpr double shadowOpacity = 0.15;
    static constexpr double shadowRadius = 1;
    static constexpr double shadowOffset = 1; // downwards
    static constexpr double disabledOpacity = 0.4;
    static constexpr int slideMilliseconds = 150;

    Switch(bool on, std::function<void()> toggle, QWidget* parent = nullptr);

    bool on() const { return on_; }
    // Moves the knob to the new value's end (animated).
    void setOn(bool on);

    static QColor trackColour(bool on);
    // The knob's place: 0 at the leading end, 1 at the trailing end (between while it moves).
    double knobPosition() const;
    // The knob's frame for a position.
    static QRectF knobFrame(double position);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_;
    QVariantAnimation slide_;
};

} // namespace velotrine
