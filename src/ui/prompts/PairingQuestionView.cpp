// Like the approval panel, the question never answers yes by itself (see the prompt view):
// Escape answers no at any time.
#include "ui/prompts/PairingQuestionView.h"

#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

PairingQuestionView::PairingQuestionView(const PairingQuestion& question, PromptModel& model, std::function<void()> onConnect,
                                         std::function<void()> onDontConnect, std::optional<QImage> mark, QWidget* parent)
    : PromptView(model, QStringLiteral("Don't Connect"), QStringLiteral("Connect"), std::move(onDontConnect), std::move(onConnect), parent),
      name_(new TextLabel(deviceName(question), {Brand::sans(16, QFont::DemiBold), Brand::ink})),
      address_(new TextLabel(QString::fromStdString(question.address), {Brand::mono(12), Brand::muted})) {
    setFixedSize(width, height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);

    column->addLayout(header(std::move(mark), markSide, headerSpacing));
    column->addSpacing(headerGap);
    column->addWidget(new TextLabel(title(), {Brand::sans(22, QFont::Bold), Brand::ink}));
    column->addSpacing(titleGap);
    column->addWidget(name_);
    column->addSpacing(lineGap);
    column->addWidget(address_);
    if (auto text = code(question)) {
        code_ = new TextLabel(*text, {Brand::sans(14), Brand::ink});
        column->addSpacing(bodyGap);
        column->addWidget(code_);
    }
    column->addSpacing(bodyGap);
    column->addWidget(new TextLabel(advice(), {Brand::sans(12.5), Brand::muted, 2}));
    column->addSpacing(buttonsGap);
    column->addStretch();

    column->addLayout(answers(buttonSpacing));
}

QString PairingQuestionView::title() { return QStringLiteral("Connect a new device?"); }

QString PairingQuestionView::deviceName(const PairingQuestion& question) {
    return question.name.empty() ? QStringLiteral("A device without a name") : QString::fromStdString(question.name);
}

std::optional<QString> PairingQuestionView::code(const PairingQuestion& question) {
    if (!question.passkey) return std::nullopt;
    return QStringLiteral("It should show the code ") + QStringLiteral("%1").arg(*question.passkey, 6, 10, QLatin1Char('0')) +
           QStringLiteral(".");
}

QString PairingQuestionView::advice() {
    return QStringLiteral("Connect only if this is your iPhone and you are pairing it now: a paired device receives "
                          "everything Velotrine types.");
}

} // namespace velotrine
