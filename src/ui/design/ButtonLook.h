// What a styled button looks like: its label's font and colour, the margin and rounded shape
// around it, and how much it fades while pressed or disabled.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace velotrine {

struct ButtonLook {
    QFont font;
    QColor labelColour;
    QMarginsF margin;                  // around the label
    std::optional<QColor> fill;        // the rounded shape behind the label; none: no background
    std::optional<QColor> border;      // a 1-point stroke of the same shape on top
    double cornerRadius = 0;
    double pressedOpacity = 1;         // the whole button while the pointer holds it down
    bool dimsWhenDisabled = false;     // a disabled button is drawn at `disabledOpacity`

    static constexpr double disabledOpacity = 0.4;

    // The label on one line with the margin around it.
    QSizeF size(const QString& label) const;
    // The opacity of the whole button: the pressed fade, times the disabled fade.
    double opacity(bool pressed, bool enabled) const;
    // Draws the button filling `frame`, its label centred.
    void paint(QPainter& painter, const QRectF& frame, const QString& label, bool pressed, bool enabled) const;
};

} // namespace velotrine
