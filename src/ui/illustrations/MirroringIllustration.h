// The phone's Control Center: three tiles and the Screen Mirroring panel with this computer ticked.
#pragma once

#include <QString>

#include "ui/illustrations/PhoneIllustration.h"

namespace velotrine {

class MirroringIllustration final : public PhoneIllustration {
    Q_OBJECT
public:
    // `macName` is the computer's name as the phone's Screen Mirroring list shows it.
    explicit MirroringIllustration(QString macName, QWidget* parent = nullptr);

    const QString& macName() const { return macName_; }
    void setMacName(const QString& macName);

protected:
    void draw(QPainter& painter) const override;

private:
    QString macName_;
};

} // namespace velotrine
