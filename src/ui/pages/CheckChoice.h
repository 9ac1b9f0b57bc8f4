// A checkbox whose label wraps onto as many lines as it needs; a click on the label ticks the box
// as a click on the box does.
#pragma once

#include <QWidget>

#include "ui/design/TextBlock.h"

class QCheckBox;

namespace velotrine {

class TextLabel;

class CheckChoice : public QWidget {
    Q_OBJECT
public:
    CheckChoice(const QString& label, const TextStyle& style, QWidget* parent = nullptr);

    QCheckBox& box() const { return *box_; }
    TextLabel& label() const { return *label_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* box_;
    TextLabel* label_;
};

} // namespace velotrine
