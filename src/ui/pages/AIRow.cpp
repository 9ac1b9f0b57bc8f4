#include "ui/pages/AIRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/Brand.h"
#include "ui/ButtonStyles.h"
#include "ui/Card.h"
#include "ui/CheckRow.h"
#include "ui/StyledButton.h"
#include "ui/pages/SelectableText.h"

namespace velotrine {

namespace {
QString qt(const std::string& text) { return QString::fromStdString(text); }
} // namespace

AIRow::AIRow(const ConnectAIModel::Card& card, QWidget* extra, QWidget* parent)
    : QWidget(parent),
      status_(new CheckRow(card.state, qt(card.title), qt(card.detail))),
      button_(new StyledButton(qt(card.action.label), styleOf(card.action.style))),
      message_(new SelectableText(QString(), {Brand::sans(messageSize), Brand::muted})) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto* line = new QHBoxLayout;
    line->setSpacing(lineSpacing);
    line->addWidget(status_, 1, Qt::AlignVCenter);
    line->addWidget(button_, 0, Qt::AlignVCenter);
    column->addLayout(line);
    if (extra) column->addWidget(extra);
    column->addWidget(message_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new Card(content));
    set(card);
}

void AIRow::set(const ConnectAIModel::Card& card) {
    status_->set(card.state, qt(card.title), qt(card.detail));
    setButton(*button_, card.action);
    if (card.message) message_->set(qt(card.message->text), card.message->ok ? Brand::green : Brand::amber);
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
    if (button.text() != qt(model.label)) button.setText(qt(model.label));
    button.setButtonStyle(styleOf(model.style));
    button.setEnabled(model.enabled);
}

} // namespace velotrine
