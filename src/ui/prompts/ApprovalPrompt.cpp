// The panel floats above other windows and keeps the owner's attention; closing it from the
// window manager answers no, as Deny does.
#include "ui/prompts/ApprovalPrompt.h"

#include <algorithm>

#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include "ui/prompts/ApprovalPlacement.h"
#include "ui/prompts/ApprovalView.h"
#include "ui/prompts/PanelWindow.h"
#include "ui/prompts/PromptModel.h"

namespace velotrine {

namespace {

std::vector<std::shared_ptr<ApprovalPrompt>>& openPrompts() {
    static auto* prompts = new std::vector<std::shared_ptr<ApprovalPrompt>>;
    return *prompts;
}

} // namespace

ApprovalPrompt::ApprovalPrompt(ApprovalRequest request, Clock::TimePoint deadline, ApprovalServices services,
                               std::function<void(ApprovalAnswer)> answered)
    : request_(std::move(request)),
      deadline_(deadline),
      services_(std::move(services)),
      answered_(std::move(answered)),
      notificationID_(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString()) {}

ApprovalPrompt::~ApprovalPrompt() { close(); }

const std::vector<std::shared_ptr<ApprovalPrompt>>& ApprovalPrompt::open() { return openPrompts(); }

QString ApprovalPrompt::notificationBody(const ApprovalRequest& request) {
    return QStringLiteral("Your AI wants to ") + QString::fromStdString(request.what) +
           QStringLiteral(" on your iPhone. Answer in the Velotrine window.");
}

void ApprovalPrompt::show() {
    std::weak_ptr<ApprovalPrompt> weak = weak_from_this();
    auto answerWith = [weak](ApprovalAnswer answer) {
        return [weak, answer] {
            if (auto prompt = weak.lock()) prompt->answer(answer);
        };
    };
    auto* window = new PanelWindow(answerWith(ApprovalAnswer::deny));
    panel_ = window;
    panel_->setWindowTitle(QString::fromLatin1(windowTitle));
    model_ = new PromptModel(deadline_, *services_.clock);
    model_->setParent(panel_);
    view_ = new ApprovalView(request_, *model_, answerWith(ApprovalAnswer::approve), answerWith(ApprovalAnswer::deny),
                             services_.mark ? services_.mark() : std::nullopt);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    panel_->setFixedSize(ApprovalView::width, ApprovalView::height);

    QPointF origin = ApprovalPlacement::origin(QSizeF(ApprovalView::width, ApprovalView::height),
                                               services_.visibleArea ? services_.visibleArea() : std::nullopt,
                                               services_.mirrorWindow ? services_.mirrorWindow() : std::nullopt);
    panel_->move(origin.toPoint());
    openPrompts().push_back(shared_from_this());

    window->present();
    if (services_.sound) services_.sound->play(soundName);
    if (services_.notifications) {
        services_.notifications->post(notificationID_, request_.title, notificationBody(request_).toStdString());
    }
    QTimer::singleShot(armMilliseconds, panel_, [weak] {
        auto prompt = weak.lock();
        if (prompt && prompt->model_) prompt->model_->arm();
    });
}

void ApprovalPrompt::answer(ApprovalAnswer answer) {
    if (finished_) return;
    if (answer == ApprovalAnswer::approve && (!model_ || !model_->armed())) return;
    finished_ = true;
    if (answered_) answered_(answer);
    close();
}

void ApprovalPrompt::close() {
    if (panel_) {
        model_->stop();
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
        model_ = nullptr;
        view_ = nullptr;
        if (services_.notifications) services_.notifications->remove(notificationID_);
    }
    // The list may hold the last reference: it is let go at the very end, after the list is tidy.
    std::shared_ptr<ApprovalPrompt> last;
    auto& prompts = openPrompts();
    auto found = std::find_if(prompts.begin(), prompts.end(), [this](const auto& open) { return open.get() == this; });
    if (found == prompts.end()) return;
    last = std::move(*found);
    prompts.erase(found);
}

} // namespace velotrine
