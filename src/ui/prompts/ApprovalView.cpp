// The panel never approves by itself (see the prompt view): Escape denies at any time.
#include "ui/prompts/ApprovalView.h"

#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

} // namespace

ApprovalView::ApprovalView(ApprovalRequest request, PromptModel& model, std::function<void()> approve, std::function<void()> deny,
                           std::optional<QImage> mark, QWidget* parent)
    : PromptView(model, QStringLiteral("Deny"), QStringLiteral("Approve"), std::move(deny), std::move(approve), parent),
      title_(new TextLabel(qt(request.title), {Brand::sans(22, QFont::Bold), Brand::ink})),
      body_(new TextLabel(body(request), {Brand::sans(14), Brand::ink, 2})) {
    setFixedSize(width, height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);

    column->addLayout(header(std::move(mark), markSide, headerSpacing));
    column->addSpacing(headerGap);
    column->addWidget(title_);
    column->addSpacing(titleGap);
    column->addWidget(body_);
    column->addSpacing(bodyGap);
    column->addWidget(new TextLabel(footnote(), {Brand::sans(12.5), Brand::muted, 2}));
    column->addSpacing(buttonsGap);
    column->addStretch();

    column->addLayout(answers(buttonSpacing));
}

QString ApprovalView::body(const ApprovalRequest& request) {
    return QStringLiteral("Your AI wants to ") + qt(request.what) + QStringLiteral(" on your iPhone. The screen shows ") +
           qt(request.summary) + QStringLiteral(".");
}

QString ApprovalView::footnote() {
    return QStringLiteral("Approve lets this one action through. If the amount or recipient changes before it happens, "
                          "Velotrine asks again.");
}

} // namespace velotrine
