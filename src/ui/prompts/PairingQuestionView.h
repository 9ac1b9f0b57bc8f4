// The content of the pairing question: which device asks (its name and address, and the code
// when the pairing compares one), the countdown, and Don't Connect and Connect.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QString>

#include "platform/bluetooth/PairingGate.h"
#include "ui/prompts/PromptView.h"

namespace velotrine {

class PromptModel;
class StyledButton;
class TextLabel;

class PairingQuestionView : public PromptView {
    Q_OBJECT
public:
    static constexpr int width = 420;
    static constexpr int height = 300;
    static constexpr int padding = 24;
    static constexpr double markSide = 22;
    static constexpr int headerSpacing = 10;
    static constexpr int headerGap = 16;
    static constexpr int titleGap = 10;
    static constexpr int lineGap = 2;
    static constexpr int bodyGap = 10;
    static constexpr int buttonsGap = 12; // at least
    static constexpr int buttonSpacing = 10;

    // The device's texts are shown as plain text. `model` outlives the view.
    PairingQuestionView(const PairingQuestion& question, PromptModel& model, std::function<void()> onConnect,
                        std::function<void()> onDontConnect, std::optional<QImage> mark, QWidget* parent = nullptr);

    static QString title();
    static QString deviceName(const PairingQuestion& question);
    // Nothing when the pairing compares no code.
    static std::optional<QString> code(const PairingQuestion& question);
    static QString advice();

    const TextLabel& nameLabel() const { return *name_; }
    const TextLabel& addressLabel() const { return *address_; }
    const TextLabel* codeLabel() const { return code_; }
    StyledButton& dontConnectButton() const { return noButton(); }
    StyledButton& connectButton() const { return yesButton(); }

private:
    TextLabel* name_;
    TextLabel* address_;
    TextLabel* code_ = nullptr;
};

} // namespace velotrine
