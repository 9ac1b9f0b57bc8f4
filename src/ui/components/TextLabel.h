// A widget that shows one TextBlock: as wide as its text on one line when there is room, and
// as many lines high as the width it gets needs.
#pragma once

#include <QWidget>

#include "ui/design/TextBlock.h"

namespace velotrine {

class TextLabel : public QWidget {
    Q_OBJECT
public:
    TextLabel(StyledText text, TextStyle style, QWidget* parent = nullptr);
    // A plain text.
    TextLabel(const QString& text, TextStyle style, QWidget* parent = nullptr);

    // What the label shows, exactly as it was given.
    QString text() const { return block_.text().text(); }
    void setText(StyledText text);
    void setText(const QString& text) { setText(StyledText::plain(text)); }
    void setColour(QColor colour);
    void setStyle(TextStyle style);
    const TextBlock& block() const { return block_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextBlock block_;
};

} // namespace velotrine
