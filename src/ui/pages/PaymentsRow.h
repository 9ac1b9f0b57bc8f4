// The overview's "Ask me before payments" row: a lock, what the switch means now, and the switch.
#pragma once

#include "app/AppState.h"
#include "ui/pages/OverviewModel.h"
#include "ui/pages/TintPanel.h"

namespace velotrine {

class SymbolLabel;
class Switch;
class TextLabel;

class PaymentsRow final : public TintPanel {
    Q_OBJECT
public:
    static constexpr int spacing = 12;
    static constexpr int horizontalMargin = 14;
    static constexpr int verticalMargin = 9;
    static constexpr int iconFrameWidth = 22;
    static constexpr double iconSize = 17;
    static constexpr int lineGap = 2;
    static constexpr double titleSize = 14;
    static constexpr double detailSize = 12.5;
    static constexpr int switchGapMinimum = 8; // the flexible space before the switch

    explicit PaymentsRow(AppState& state, QWidget* parent = nullptr);

    void display(const OverviewModel::Payments& payments);

    const SymbolLabel& icon() const { return *icon_; }
    const TextLabel& detail() const { return *detail_; }
    Switch& toggle() const { return *switch_; }

private:
    SymbolLabel* icon_;
    TextLabel* detail_;
    Switch* switch_;
};

} // namespace velotrine
