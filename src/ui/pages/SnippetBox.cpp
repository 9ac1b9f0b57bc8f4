#include "ui/pages/SnippetBox.h"

#include <QHBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/StyledButton.h"
#include "ui/pages/SelectableText.h"

namespace velotrine {

SnippetBox::SnippetBox(const QString& snippet, QWidget* parent)
    : TintPanel(cornerRadius, parent),
      text_(new SelectableText(snippet, {Brand::mono(fontSize), Brand::ink})),
      copy_(new StyledButton(QStringLiteral("Copy"), LinkButton{})) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->addWidget(text_, 1, Qt::AlignTop);
    row->addWidget(copy_, 0, Qt::AlignTop);
}

void SnippetBox::setSnippet(const QString& snippet) { text_->set(snippet, Brand::ink); }

} // namespace velotrine
