// The row under a step's header: the instructions on the leading side and the drawn iPhone in its
// frame at the trailing side, both against the top.
#pragma once

#include <QWidget>

namespace velotrine {

class IllustrationFrame;

class InstructionsRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 28;
    // The row's flexible space, at its narrowest, between the instructions and the picture; the
    // row's spacing lies on both sides of it.
    static constexpr int flexibleMinimum = 0;
    static constexpr int gap = spacing + flexibleMinimum + spacing;
    // The spacing of an instructions column.
    static constexpr int lineSpacing = 12;

    // Takes `instructions` as its child.
    explicit InstructionsRow(QWidget* instructions, QWidget* parent = nullptr);

    IllustrationFrame& illustration() const { return *illustration_; }

private:
    IllustrationFrame* illustration_;
};

} // namespace velotrine
