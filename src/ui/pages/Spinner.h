// The small spinning progress mark of a quick-test line that is still running.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace velotrine {

class Spinner : public QWidget {
    Q_OBJECT
public:
    static constexpr double side = 20;     // the frame it is centred in
    static constexpr double diameter = 14; // the small indicator itself
    static constexpr double stroke = 2;
    static constexpr int turnMilliseconds = 1000;

    explicit Spinner(QWidget* parent = nullptr);

    bool spinning() const { return turn_.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation turn_;
};

} // namespace velotrine
