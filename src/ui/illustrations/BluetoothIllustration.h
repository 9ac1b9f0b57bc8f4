// The phone's Bluetooth settings page with this computer listed under Other Devices, highlighted,
// and a callout to tap it.
#pragma once

#include <QString>

#include "ui/illustrations/PhoneIllustration.h"

namespace velotrine {

class BluetoothIllustration final : public PhoneIllustration {
    Q_OBJECT
public:
    // `name` is the Bluetooth name the computer advertises, exactly as the phone lists it.
    explicit BluetoothIllustration(QString name = QStringLiteral("Velotrine"), QWidget* parent = nullptr);

    const QString& name() const { return name_; }
    void setName(const QString& name);

protected:
    void draw(QPainter& painter) const override;

private:
    QString name_;
};

} // namespace velotrine
