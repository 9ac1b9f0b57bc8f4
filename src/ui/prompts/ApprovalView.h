// The content of the approval panel: what the AI wants to do, what the screen shows, the
// countdown, and Deny and Approve.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QString>

#include "payments/ApprovalAsker.h"
#include "ui/prompts/PromptView.h"

namespace velotrine {

class PromptModel;
class StyledButton;
class TextLabel;

class ApprovalView : public PromptView {
    Q_OBJECT
public:
    static constexpr int width = 460;
    static constexpr int height = 300;
    static constexpr int padding = 24;
    static constexpr double markSide = 22;
    static constexpr int headerSpacing = 10;
    static constexpr int headerGap = 16;
    static constexpr int titleGap = 8;
    static constexpr int bodyGap = 6;
    static constexpr int buttonsGap = 12; // at least
    static constexpr int buttonSpacing = 10;

    // Every text of `request` is shown as plain text. `model` outlives the view.
    ApprovalView(ApprovalRequest request, PromptModel& model, std::function<void()> approve, std::function<void()> deny,
                 std::optional<QImage> mark, QWidget* parent = nullptr);

    static QString body(const ApprovalRequest& request);
    static QString footnote();

    const TextLabel& titleLabel() const { return *title_; }
    const TextLabel& bodyLabel() const { return *body_; }
    StyledButton& denyButton() const { return noButton(); }
    StyledButton& approveButton() const { return yesButton(); }

private:
    TextLabel* title_;
    TextLabel* body_;
};

} // namespace velotrine
