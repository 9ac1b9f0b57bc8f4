// The card paints its rows' highlight itself, under its own border, so that the highlight and the
// bar keep to the rounded corners.
#include "ui/pages/ChecklistCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/pages/ChecklistRow.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

class ChecklistCard::Divider final : public QWidget {
public:
    Divider() { setFixedHeight(static_cast<int>(Brand::lineWidth)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(dividerIndent, 0, width() - dividerIndent, height()), Brand::line);
    }
};

ChecklistCard::ChecklistCard(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    PageParts::column(this, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ChecklistCard::display(const std::vector<OverviewModel::Row>& rows) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (rows_.size() < rows.size()) {
        rows_.push_back(new ChecklistRow(state_, rows[rows_.size()].item.step));
        column->addWidget(rows_.back());
        dividers_.push_back(new Divider());
        column->addWidget(dividers_.back());
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool used = i < rows.size();
        rows_[i]->setVisible(used);
        dividers_[i]->setVisible(used && rows[i].divider);
        if (used) rows_[i]->display(rows[i]);
    }
    update();
}

void ChecklistCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    const QPainterPath shape = ContinuousShape::rect(frame, cornerRadius);
    painter.fillPath(shape, Brand::white);
    auto within = [&](const QRectF& area) {
        QPainterPath path;
        path.addRect(area);
        return shape.intersected(path);
    };
    for (const ChecklistRow* row : rows_) {
        if (row->isHidden() || !row->next()) continue;
        const QRectF area(row->geometry());
        painter.fillPath(within(area), Brand::faded(Brand::ultramarine, highlightOpacity));
        painter.fillPath(within(QRectF(area.left(), area.top(), barWidth, area.height())), Brand::ultramarine);
    }
    ContinuousShape::strokeBorder(painter, frame, cornerRadius, Brand::line);
}

} // namespace velotrine
