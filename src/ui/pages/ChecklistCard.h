// The overview's checklist: one row per step in a white rounded card, a line under every row but
// the last, and the next step's row highlighted inside the card's corners.
#pragma once

#include <vector>

#include <QWidget>

#include "app/AppState.h"
#include "ui/pages/OverviewModel.h"

namespace velotrine {

class ChecklistRow;

class ChecklistCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 14;
    static constexpr int dividerIndent = 46;
    static constexpr double highlightOpacity = 0.06;
    static constexpr double barWidth = 3;

    explicit ChecklistCard(AppState& state, QWidget* parent = nullptr);

    void display(const std::vector<OverviewModel::Row>& rows);
    const std::vector<ChecklistRow*>& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Divider;

    AppState& state_;
    std::vector<ChecklistRow*> rows_;
    std::vector<Divider*> dividers_;
};

} // namespace velotrine
