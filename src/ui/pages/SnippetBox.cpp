#include "ui/pages/SnippetBox.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/Brand.h"
#include "ui/ButtonStyles.h"
#include "ui/ContinuousShape.h"
#include "ui/StyledButton.h"
#include "ui/pages/SelectableText.h"

namespace velotrine {

SnippetBox::SnippetBox(const QString& snippet, QWidget* parent)
    : QWidget(parent),
      text_(new SelectableText(snippet, {Brand::mono(fontSize), Brand::ink})),
      copy_(new StyledButton(QStringLiteral("Copy"), LinkButton{})) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->addWidget(text_, 1, Qt::AlignTop);
    row->addWidget(copy_, 0, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SnippetBox::setSnippet(const QString& snippet) { text_->set(snippet, Brand::ink); }

void SnippetBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::rect(QRectF(rect()), cornerRadius), Brand::tint);
}

} // namespace velotrine
