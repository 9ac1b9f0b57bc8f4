// The phone's AssistiveTouch settings page with the switch on, the floating AssistiveTouch button
// and the pointer.
#pragma once

#include "ui/illustrations/PhoneIllustration.h"

namespace velotrine {

class AssistiveTouchIllustration final : public PhoneIllustration {
    Q_OBJECT
public:
    explicit AssistiveTouchIllustration(QWidget* parent = nullptr);

protected:
    void draw(QPainter& painter) const override;
};

} // namespace velotrine
