// One payment question on screen: the floating approval panel, its sound and its notification,
// shown and closed on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "payments/ApprovalAsker.h"
#include "ui/prompts/ApprovalServices.h"

namespace velotrine {

class ApprovalView;
class PromptModel;

class ApprovalPrompt : public std::enable_shared_from_this<ApprovalPrompt> {
public:
    static constexpr const char* windowTitle = "Velotrine: approve a payment";
    static constexpr const char* soundName = "message-new-instant";
    static constexpr int armMilliseconds = 1000;

    // `answered` gets the owner's answer, at most once.
    ApprovalPrompt(ApprovalRequest request, Clock::TimePoint deadline, ApprovalServices services,
                   std::function<void(ApprovalAnswer)> answered);
    ~ApprovalPrompt();
    ApprovalPrompt(const ApprovalPrompt&) = delete;
    ApprovalPrompt& operator=(const ApprovalPrompt&) = delete;

    // Builds and shows the panel, plays the sound and posts the notification; the prompt stays
    // alive among the open ones until it is closed. Main thread only, like everything here.
    void show();
    // Takes the panel and the notification away; closing twice is harmless.
    void close();

    // The prompts on screen now.
    static const std::vector<std::shared_ptr<ApprovalPrompt>>& open();

    const std::string& notificationID() const { return notificationID_; }
    QWidget* panel() const { return panel_; }
    ApprovalView* view() const { return view_; }
    const PromptModel* model() const { return model_; }

    static QString notificationBody(const ApprovalRequest& request);

private:
    // What the buttons, the Escape key and closing the window do.
    void answer(ApprovalAnswer answer);

    ApprovalRequest request_;
    Clock::TimePoint deadline_;
    ApprovalServices services_;
    std::function<void(ApprovalAnswer)> answered_;
    bool finished_ = false;
    std::string notificationID_;
    QWidget* panel_ = nullptr;       // owns the model and the view; deleted once off screen
    PromptModel* model_ = nullptr;
    ApprovalView* view_ = nullptr;
};

} // namespace velotrine
