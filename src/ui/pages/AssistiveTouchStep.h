// Step 4 of the setup: AssistiveTouch on the iPhone, which shows the pointer the AI taps with; the
// app checks for the pointer or takes the owner's word.
#pragma once

#include "ui/pages/Page.h"

namespace velotrine {

class AssistiveTouchIllustration;
class CheckRow;
class InstructionsRow;
class StyledButton;

class AssistiveTouchStep final : public Page {
    Q_OBJECT
public:
    static constexpr int cardTopMargin = 4;
    static constexpr int cardSpacing = 10;
    static constexpr int buttonSpacing = 10;
    static constexpr int tipsSpacing = 8;
    static constexpr int tipsPadding = 14;
    static constexpr double tipsTitleSize = 13;

    explicit AssistiveTouchStep(AppState& state, QWidget* parent = nullptr);

    void refresh() override;

    const CheckRow& status() const { return *status_; }
    StyledButton& check() const { return *check_; }
    StyledButton& itsOn() const { return *itsOn_; }
    StyledButton& itsOff() const { return *itsOff_; }
    const QWidget& tips() const { return *tips_; }
    const InstructionsRow& instructions() const { return *row_; }
    const AssistiveTouchIllustration& picture() const { return *picture_; }

private:
    CheckRow* status_;
    StyledButton* check_;
    StyledButton* itsOn_;
    StyledButton* itsOff_;
    QWidget* tips_;
    InstructionsRow* row_;
    AssistiveTouchIllustration* picture_;
};

} // namespace velotrine
