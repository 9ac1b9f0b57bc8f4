// The phone's "Trust This Computer?" alert, with a cable plugged in below the phone.
#pragma once

#include "ui/illustrations/PhoneIllustration.h"

namespace velotrine {

class TrustIllustration final : public PhoneIllustration {
    Q_OBJECT
public:
    explicit TrustIllustration(QWidget* parent = nullptr);

protected:
    void draw(QPainter& painter) const override;
    QMarginsF overhang() const override;
};

} // namespace velotrine
