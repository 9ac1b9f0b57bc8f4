// The eyebrow is upper-cased by Unicode's rules, whatever the locale.
#include "ui/components/StepHeader.h"

#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

namespace {
QFont eyebrowFont() {
    QFont font = Brand::mono(StepHeader::eyebrowSize, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, StepHeader::eyebrowTracking);
    return font;
}
} // namespace

StepHeader::StepHeader(const QString& eyebrow, const QString& title, const QString& lead, QWidget* parent)
    : QWidget(parent),
      eyebrow_(new TextLabel(eyebrow.toUpper(), {eyebrowFont(), Brand::ultramarine})),
      title_(new TextLabel(title, {Brand::sans(titleSize, QFont::Bold), Brand::ink})),
      lead_(new TextLabel(lead, {Brand::sans(leadSize), Brand::muted, leadLineSpacing})) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, bottomMargin);
    column->setSpacing(spacing);
    column->addWidget(eyebrow_);
    column->addWidget(title_);
    column->addWidget(lead_);
}

void StepHeader::setTexts(const QString& eyebrow, const QString& title, const QString& lead) {
    eyebrow_->setText(eyebrow.toUpper());
    title_->setText(title);
    lead_->setText(lead);
}

} // namespace velotrine
