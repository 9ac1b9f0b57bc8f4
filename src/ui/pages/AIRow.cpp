#include "ui/pages/AIRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/Card.h"
#include "ui/components/CheckRow.h"
#include "ui/components/StyledButton.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/SelectableText.h"

namespace velotrine {

using PageParts::text;

AIRow::AIRow(const ConnectAIModel::Card& card, QWidget* extra, QWidget* parent)
    : QWidget(parent),
      status_(new CheckRow(card.state, text(card.title), text(card.detail))),
      button_(new StyledButton(text(card.action.label), styleOf(card.action.style))),
      message_(new SelectableText(QString(), {Brand::sans(messageSize), Brand::muted})) {
    auto* content = new QWidget();
    QVBoxLayout* column = PageParts::column(content, spacing);
    auto* line = new QHBoxLayout;
    line->setSpacing(lineSpacing);
    line->addWidget(status_, 1, Qt::AlignVCenter);
    line->addWidget(button_, 0, Qt::AlignVCenter);
    column->addLayout(line);
    if (extra) column->addWidget(extra);
    column->addWidget(message_);
    PageParts::column(this, 0)->addWidget(new Card(content));
    set(card);
}

void AIRow::set(const ConnectAIModel::Card& card) {
    status_->set(card.state, text(card.title), text(card.detail));
    setButton(*button_, card.action);
    if (card.message) message_->set(text(card.message->text), card.message->ok ? Brand::green : Brand::amber);
    message_->setVisible(card.message.has_value());
}

bool AIRow::showsMessage() const { return !message_->isHidden(); }

AnyButtonStyle AIRow::styleOf(ConnectAIModel::Style style) {
    switch (style) {
    case ConnectAIModel::Style::primary: return PrimaryButton{};
    case ConnectAIModel::Style::secondary: return SecondaryButton{};
    case ConnectAIModel::Style::link: return LinkButton{};
    }
    return PrimaryButton{};
}

void AIRow::setButton(StyledButton& button, const ConnectAIModel::Button& model) {
    PageParts::show(button, text(model.label), styleOf(model.style), model.enabled);
}

} // namespace velotrine
