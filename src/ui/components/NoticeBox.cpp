// The box's texts come from the state and are shown as plain text.
#include "ui/components/NoticeBox.h"

#include <QHBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

NoticeBox::NoticeBox(const QString& title, const QString& detail, QList<QWidget*> buttons, Options options, QWidget* parent)
    : TintedBox(lookFor(options.warning), parent),
      options_(options),
      title_(new TextLabel(title, {Brand::sans(titleSize, QFont::DemiBold), Brand::ink})),
      detail_(new TextLabel(detail, {Brand::sans(detailSize), Brand::muted, detailLineSpacing})) {
    column()->addWidget(title_);
    column()->addWidget(detail_);
    if (!options.hasButtons) {
        qDeleteAll(buttons);
        return;
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, buttonsTopMargin, 0, 0);
    buttonRow->setSpacing(buttonSpacing);
    for (QWidget* button : buttons) buttonRow->addWidget(button, 0, Qt::AlignVCenter);
    buttonRow->addStretch();
    column()->addLayout(buttonRow);
}

NoticeBox::NoticeBox(const QString& title, const QString& detail, QList<QWidget*> buttons, QWidget* parent)
    : NoticeBox(title, detail, std::move(buttons), Options{}, parent) {}

void NoticeBox::setTexts(const QString& title, const QString& detail) {
    title_->setText(title);
    detail_->setText(detail);
}

TintedBox::Look NoticeBox::lookFor(bool warning) {
    return {warning ? "exclamationmark.circle.fill" : "info.circle.fill", iconSize, warning ? Brand::amber : Brand::ultramarine,
            backgroundOpacity, lineGap};
}

} // namespace velotrine
