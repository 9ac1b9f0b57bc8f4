// A light panel of a setup page: its content on a tinted rounded rectangle.
#pragma once

#include <QWidget>

namespace velotrine {

class TintPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 12;

    explicit TintPanel(QWidget* parent = nullptr);
    // The same with corners of `cornerRadius`.
    explicit TintPanel(double cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_;
};

} // namespace velotrine
