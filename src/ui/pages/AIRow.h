// One AI app's card on the AI connection page: its mark, title and detail beside its button, an
// optional view of the card's own under that line, and the last result message.
#pragma once

#include <QWidget>

#include "ui/design/AnyButtonStyle.h"
#include "ui/pages/ConnectAIModel.h"

namespace velotrine {

class CheckRow;
class SelectableText;
class StyledButton;

class AIRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 10;     // between the card's lines
    static constexpr int lineSpacing = 12; // between the status and the button
    static constexpr double messageSize = 12.5;

    // Takes `extra` (may be null) as the view under the main line.
    AIRow(const ConnectAIModel::Card& card, QWidget* extra = nullptr, QWidget* parent = nullptr);

    // Shows the card in place.
    void set(const ConnectAIModel::Card& card);

    static AnyButtonStyle styleOf(ConnectAIModel::Style style);
    // Gives the button another label, style and enabled state, in place.
    static void setButton(StyledButton& button, const ConnectAIModel::Button& model);

    const CheckRow& status() const { return *status_; }
    StyledButton& button() const { return *button_; }
    const SelectableText& message() const { return *message_; }
    bool showsMessage() const;

private:
    CheckRow* status_;
    StyledButton* button_;
    SelectableText* message_;
};

} // namespace velotrine
