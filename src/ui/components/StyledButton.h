// A push button drawn in one of the app's button styles.
#pragma once

#include <QAbstractButton>

#include "ui/design/AnyButtonStyle.h"

namespace velotrine {

// The whole drawn rectangle (label and margin) takes clicks; the button is as large as its look
// makes the label.
class StyledButton : public QAbstractButton {
    Q_OBJECT
public:
    StyledButton(const QString& label, AnyButtonStyle style, QWidget* parent = nullptr);

    void setButtonStyle(AnyButtonStyle style);
    const AnyButtonStyle& buttonStyle() const { return style_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    AnyButtonStyle style_;
};

} // namespace velotrine
