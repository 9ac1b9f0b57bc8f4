// One row of the setup window's rail: a plain button over its whole rounded rectangle, white
// while its page is shown.
#pragma once

#include <QAbstractButton>
#include <QMargins>

#include "ui/components/TextLabel.h"

class QHBoxLayout;

namespace velotrine {

class RailButton final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 9;
    static constexpr QMargins padding{10, 8, 10, 8};
    static constexpr int spacing = 12;
    static constexpr double titleSize = 14;

    // `leading` (the row's mark) and the title go first, then a space; the button takes both as children.
    RailButton(QWidget* leading, const QString& title, QWidget* parent = nullptr);

    // The white highlight, and the title's weight and colour.
    void setLook(bool shown, bool emphasised);
    // Puts `widget` at the trailing end of the row.
    void addTrailing(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_;
    TextLabel* title_;
    bool shown_ = false;
    bool emphasised_ = false;
};

} // namespace velotrine
