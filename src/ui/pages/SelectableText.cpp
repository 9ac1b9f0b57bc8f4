#include "ui/pages/SelectableText.h"

namespace velotrine {

SelectableText::SelectableText(const QString& text, const TextStyle& style, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFont(style.font);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set(text, style.colour);
}

void SelectableText::set(const QString& text, QColor colour) {
    if (text != this->text()) setText(text);
    if (colour != this->colour()) {
        QPalette shade = palette();
        shade.setColor(QPalette::WindowText, colour);
        setPalette(shade);
    }
}

QColor SelectableText::colour() const { return palette().color(QPalette::WindowText); }

} // namespace velotrine
