// The setup window's left column: the app's mark and name, the overview and step rows, the live
// status and the version, on the tint.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QMargins>
#include <QWidget>

#include "app/AppState.h"
#include "ui/design/Brand.h"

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
    static constexpr QMargins margins{18, 52, 18, 18};
    static constexpr int headerSpacing = 10;
    static constexpr int headerBottomMargin = 26;
    static constexpr int markSide = 30;
    static constexpr double nameSize = 20;
    static constexpr int overviewBottomMargin = 6;
    static constexpr double overviewSymbolSize = 12;
    static constexpr int overviewSymbolFrame = 22;
    static constexpr double arrowSize = 11;
    static constexpr int versionTopMargin = 12;
    static constexpr double versionSize = 10.5;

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
