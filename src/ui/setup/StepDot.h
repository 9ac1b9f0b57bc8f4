// The rail's round mark of one step: its number on a disc, or the done or problem mark.
#pragma once

#include <QWidget>

#include "app/CheckState.h"

namespace velotrine {

class StepDot final : public QWidget {
    Q_OBJECT
public:
    static constexpr double side = 22;
    static constexpr double numberSize = 11;

    explicit StepDot(int n, QWidget* parent = nullptr);

    // `current` or `next` fill a waiting step's disc with the accent.
    void setState(CheckState state, bool current, bool next);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int n_;
    CheckState state_ = CheckState::waiting;
    bool accented_ = false;
};

} // namespace velotrine
