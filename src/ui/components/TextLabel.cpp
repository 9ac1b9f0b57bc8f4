// Labels are painted, never parsed: no text of the phone or another program can become markup here.
#include "ui/components/TextLabel.h"

#include <cmath>

#include <QPainter>

namespace velotrine {

namespace {
int up(double value) { return static_cast<int>(std::ceil(value - 1e-6)); }
} // namespace

TextLabel::TextLabel(StyledText text, TextStyle style, QWidget* parent) : QWidget(parent), block_(std::move(text), std::move(style)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(this->text());
}

TextLabel::TextLabel(const QString& text, TextStyle style, QWidget* parent)
    : TextLabel(StyledText::plain(text), std::move(style), parent) {}

void TextLabel::setText(StyledText text) {
    if (text.text() == block_.text().text() && text.bold() == block_.text().bold()) return;
    block_.setText(std::move(text));
    setAccessibleName(this->text());
    updateGeometry();
    update();
}

void TextLabel::setColour(QColor colour) {
    block_.setColour(colour);
    update();
}

void TextLabel::setStyle(TextStyle style) {
    block_.setStyle(std::move(style));
    updateGeometry();
    update();
}

QSize TextLabel::sizeHint() const {
    int width = up(block_.naturalWidth());
    return QSize(width, heightForWidth(width));
}

// As narrow as the widest word; the height of the text on one line, since layouts ask for the
// height at the width they give.
QSize TextLabel::minimumSizeHint() const {
    return QSize(up(block_.widestWord()), heightForWidth(up(block_.naturalWidth())));
}

int TextLabel::heightForWidth(int width) const { return up(block_.size(width).height()); }

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    block_.draw(painter, QPointF(0, 0), width());
}

} // namespace velotrine
