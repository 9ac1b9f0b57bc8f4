// The switch only asks the state to change; the state may ask the owner first, and the row shows
// whatever the state holds afterwards.
#include "ui/pages/PaymentsRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/Switch.h"
#include "ui/components/SymbolLabel.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

PaymentsRow::PaymentsRow(AppState& state, QWidget* parent)
    : TintPanel(parent),
      icon_(new SymbolLabel("lock.shield.fill", iconSize, Brand::ultramarine)),
      detail_(new TextLabel(QString(), {Brand::sans(detailSize), Brand::muted})),
      switch_(new Switch(state.askBeforePayments(), [&state] { state.setAskBeforePayments(!state.askBeforePayments()); })) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin);
    row->setSpacing(spacing);
    row->addWidget(PageParts::framed(icon_, iconFrameWidth), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineGap);
    texts->addWidget(new TextLabel(QStringLiteral("Ask me before payments"), {Brand::sans(titleSize, QFont::DemiBold), Brand::ink}));
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    // The row's spacing lies on both sides of the flexible space; the layout adds one of them.
    row->addSpacing(switchGapMinimum + spacing);
    switch_->setAccessibleName(QStringLiteral("Ask me before payments"));
    row->addWidget(switch_, 0, Qt::AlignVCenter);
}

void PaymentsRow::display(const OverviewModel::Payments& payments) {
    icon_->setSymbol(payments.symbol, payments.on ? Brand::ultramarine : Brand::amber);
    detail_->setText(PageParts::text(payments.detail));
    detail_->setColour(payments.on ? Brand::muted : Brand::amber);
    if (switch_->on() != payments.on) switch_->setOn(payments.on);
    switch_->setEnabled(payments.enabled);
}

} // namespace velotrine
