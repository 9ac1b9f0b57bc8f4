// The row's texts are the checklist's own and are shown as plain text.
#include "ui/pages/ChecklistRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/SymbolLabel.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

ChecklistRow::ChecklistRow(AppState& state, int step, QWidget* parent)
    : RowButton(QSizePolicy::Preferred, parent),
      step_(step),
      icon_(new CheckIcon(CheckState::waiting)),
      title_(new TextLabel(QString(), {Brand::sans(titleSize, QFont::DemiBold), Brand::ink})),
      detail_(new TextLabel(QString(), {Brand::sans(detailSize), Brand::muted})),
      button_(new FixButton(state, Fix::step(step), QString())),
      chevron_(new SymbolLabel("chevron.right", chevronSize, Brand::faint)) {
    QHBoxLayout* layout = row();
    layout->setContentsMargins(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin);
    layout->setSpacing(spacing);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineGap);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    layout->addLayout(texts, 1);
    // The row's spacing lies on both sides of the flexible space; the layout adds one of them.
    layout->addSpacing(trailingGapMinimum + spacing);
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    layout->addWidget(chevron_, 0, Qt::AlignVCenter);
    connect(this, &QAbstractButton::clicked, this, [&state, step] { state.step = step; });
}

void ChecklistRow::display(const OverviewModel::Row& row) {
    icon_->setState(row.item.state);
    title_->setText(PageParts::text(row.item.title));
    detail_->setText(PageParts::text(row.item.detail));
    detail_->setColour(CheckRow::detailColour(row.item.state));
    setAccessibleName(PageParts::text(row.item.title));
    PageParts::show(*button_, row.button);
    chevron_->setVisible(!row.button);
    if (next_ != row.next) {
        next_ = row.next;
        if (parentWidget()) parentWidget()->update();
    }
}

} // namespace velotrine
