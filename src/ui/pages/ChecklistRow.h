// One row of the overview's checklist: the step's mark, its title and detail, and at the trailing
// end its fix button or a chevron. A click anywhere on the row opens the step's page.
#pragma once


#include "app/AppState.h"
#include "ui/pages/OverviewModel.h"
#include "ui/pages/RowButton.h"

namespace velotrine {

class CheckIcon;
class FixButton;
class SymbolLabel;
class TextLabel;

class ChecklistRow final : public RowButton {
    Q_OBJECT
public:
    static constexpr int spacing = 14;
    static constexpr int horizontalMargin = 14;
    static constexpr int verticalMargin = 12;
    static constexpr int lineGap = 3;
    static constexpr int trailingGapMinimum = 8; // the flexible space before the trailing end
    static constexpr double chevronSize = 11;
    static constexpr double titleSize = 15;
    static constexpr double detailSize = 13;

    ChecklistRow(AppState& state, int step, QWidget* parent = nullptr);

    void display(const OverviewModel::Row& row);
    int step() const { return step_; }
    bool next() const { return next_; }

    const CheckIcon& icon() const { return *icon_; }
    const TextLabel& title() const { return *title_; }
    const TextLabel& detail() const { return *detail_; }
    FixButton& button() const { return *button_; }
    const SymbolLabel& chevron() const { return *chevron_; }

protected:
    // The card behind the rows draws their highlight.
    void paintEvent(QPaintEvent*) override {}

private:
    int step_;
    bool next_ = false;
    CheckIcon* icon_;
    TextLabel* title_;
    TextLabel* detail_;
    FixButton* button_;
    SymbolLabel* chevron_;
};

} // namespace velotrine
