// One numbered instruction of a setup page: the number in a tinted disc, then the line, their
// first baselines level.
#pragma once

#include <QWidget>

#include "ui/design/TextBlock.h"

namespace velotrine {

class NumberedLine : public QWidget {
    Q_OBJECT
public:
    static constexpr double badgeSide = 20;
    static constexpr double badgeOpacity = 0.08;
    static constexpr double spacing = 10;
    static constexpr double numberSize = 12;
    static constexpr double textSize = 15;
    static constexpr double textLineSpacing = 3;

    // `text` keeps its bold spans (StyledText::markup for the pages' own instruction lines).
    NumberedLine(int n, StyledText text, QWidget* parent = nullptr);

    // Shows another line in place.
    void setText(StyledText text);

    const TextBlock& number() const { return number_; }
    const TextBlock& text() const { return text_; }
    // Where the badge's frame and the text's first line start, from the top of the widget.
    double badgeTop() const;
    double textTop() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double numberBaseline() const; // within the badge's frame
    double textWidth(double width) const;

    TextBlock number_;
    TextBlock text_;
};

} // namespace velotrine
