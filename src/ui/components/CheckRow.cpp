// The row's texts are the state's own and are shown as plain text.
#include "ui/components/CheckRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

CheckRow::CheckRow(CheckState state, const QString& title, std::optional<QString> detail, QWidget* parent)
    : QWidget(parent),
      icon_(new CheckIcon(state)),
      title_(new TextLabel(title, {Brand::sans(titleSize, QFont::DemiBold), titleColour(state)})),
      detail_(new TextLabel(QString(), {Brand::sans(detailSize), detailColour(state)})) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    row->setSpacing(spacing);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineGap);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    set(state, title, std::move(detail));
}

void CheckRow::set(CheckState state, const QString& title, std::optional<QString> detail) {
    icon_->setState(state);
    title_->setText(title);
    title_->setColour(titleColour(state));
    detail_->setText(detail.value_or(QString()));
    detail_->setColour(detailColour(state));
    detail_->setVisible(detail.has_value());
}

bool CheckRow::showsDetail() const { return !detail_->isHidden(); }

QColor CheckRow::titleColour(CheckState state) {
    return state == CheckState::done ? Brand::ink : Brand::faded(Brand::ink, fadedTitle);
}

QColor CheckRow::detailColour(CheckState state) { return state == CheckState::problem ? Brand::amber : Brand::muted; }

} // namespace velotrine
