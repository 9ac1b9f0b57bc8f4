// The setup window's left column: the app's mark and name, the overview and step rows, the live
// status and the version, on the tint.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QWidget>

#include "app/AppState.h"
#include "ui/Brand.h"

namespace velotrine {

class RailButton;
class StatusSummary;
class StepDot;
class SymbolLabel;
class TextLabel;

class Rail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 236;

    // The header shows `mark` (the bundle's by default) before the name; without one, the name alone.
    explicit Rail(AppState& state, std::optional<QImage> mark = Brand::markImage(), QWidget* parent = nullptr);

    // Shows the state as it is now.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header(std::optional<QImage> mark);
    RailButton* overviewRow();
    RailButton* stepRow(int n, const QString& title);

    AppState& state_;
    std::vector<RailButton*> rows_; // the overview first, then the steps
    SymbolLabel* overviewSymbol_ = nullptr;
    std::vector<StepDot*> dots_;
    std::vector<SymbolLabel*> arrows_;
    StatusSummary* summary_ = nullptr;
    TextLabel* version_ = nullptr;
};

} // namespace velotrine
