// The rail's box of live status lines: a green or faint dot before each line.
#pragma once

#include <vector>

#include <QWidget>

#include "ui/setup/RailContent.h"

namespace velotrine {

class TextLabel;

class StatusSummary final : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 10;
    static constexpr double dotSide = 7;
    static constexpr double faintDotOpacity = 0.6;
    static constexpr int padding = 12;
    static constexpr int lineSpacing = 6;
    static constexpr int dotSpacing = 8;
    static constexpr double textSize = 12;
    static constexpr double backgroundOpacity = 0.7;

    explicit StatusSummary(QWidget* parent = nullptr);

    // Shows these lines; rows beyond them hide.
    void setLines(const std::vector<RailContent::StatusLine>& lines);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Dot;
    struct Line {
        QWidget* row;
        Dot* dot;
        TextLabel* text;
    };
    void addLine();

    std::vector<Line> lines_;
};

} // namespace velotrine
