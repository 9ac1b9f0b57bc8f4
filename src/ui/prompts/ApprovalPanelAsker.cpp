// The answer box is shared by the two threads; its first answer is the final one, so a click
// that lands after the deadline, but before the panel is gone, changes nothing.
#include "ui/prompts/ApprovalPanelAsker.h"

#include <cassert>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "ui/prompts/ApprovalPrompt.h"

namespace velotrine {

namespace {

struct AnswerBox {
    std::mutex lock;
    std::condition_variable given;
    std::optional<ApprovalAnswer> value;
    std::weak_ptr<ApprovalPrompt> prompt; // main thread only

    void give(ApprovalAnswer answer) {
        std::lock_guard<std::mutex> hold(lock);
        if (!value) value = answer;
        given.notify_all();
    }
};

void onMainThread(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace

ApprovalPanelAsker& ApprovalPanelAsker::shared() {
    static auto* asker = new ApprovalPanelAsker(ApprovalServices::standard());
    return *asker;
}

ApprovalPanelAsker::ApprovalPanelAsker(ApprovalServices services) : services_(std::move(services)) {}

ApprovalAnswer ApprovalPanelAsker::ask(const ApprovalRequest& request, Clock::TimePoint deadline) {
    assert(QThread::currentThread() != QCoreApplication::instance()->thread());
    auto box = std::make_shared<AnswerBox>();
    onMainThread([box, request, deadline, services = services_] {
        auto prompt = std::make_shared<ApprovalPrompt>(request, deadline, services, [box](ApprovalAnswer answer) { box->give(answer); });
        prompt->show();
        box->prompt = prompt;
    });
    {
        std::unique_lock<std::mutex> hold(box->lock);
        box->given.wait_for(hold, std::max(Clock::TimePoint::duration::zero(), deadline - services_.clock->now()),
                            [&] { return box->value.has_value(); });
    }
    box->give(ApprovalAnswer::timeout);
    onMainThread([box] {
        if (auto prompt = box->prompt.lock()) prompt->close();
    });
    std::lock_guard<std::mutex> hold(box->lock);
    return *box->value;
}

} // namespace velotrine
