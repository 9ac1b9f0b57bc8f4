// One of the screen-source page's two ways, as a card that is chosen with a click anywhere on it.
#pragma once

#include <string>

#include <QColor>

#include "ui/pages/RowButton.h"

namespace velotrine {

class SymbolLabel;

class ChoiceCard final : public RowButton {
    Q_OBJECT
public:
    static constexpr int padding = 14;
    static constexpr int spacing = 12;
    static constexpr int lineGap = 2;
    static constexpr double symbolSize = 18;
    static constexpr double titleSize = 15;
    static constexpr double detailSize = 12.5;
    static constexpr int symbolFrameWidth = 26;
    static constexpr double radioSize = 16;
    static constexpr double cornerRadius = 12;
    static constexpr double selectedOpacity = 0.05;
    static constexpr double selectedBorder = 1.5;

    ChoiceCard(std::string symbol, const QString& title, const QString& detail, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool selected() const { return selected_; }

    // The fill and the border of the card.
    static QColor fillColour(bool selected);
    static QColor borderColour(bool selected);
    static double borderWidth(bool selected);

    const SymbolLabel& symbol() const { return *symbol_; }
    const SymbolLabel& radio() const { return *radio_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolName_;
    SymbolLabel* symbol_;
    SymbolLabel* radio_;
    bool selected_ = false;
};

} // namespace velotrine
