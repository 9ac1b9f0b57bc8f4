// A question that can't be shown (no application object) is answered no at once.
#include "ui/prompts/PairingQuestionGate.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace velotrine {

namespace {

bool onMainThread(std::function<void()> work) {
    auto* application = QCoreApplication::instance();
    return application && QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

} // namespace

PairingQuestionGate& PairingQuestionGate::shared() {
    static auto* gate = new PairingQuestionGate(SystemClock::shared());
    return *gate;
}

PairingQuestionGate::PairingQuestionGate(const Clock& clock) : clock_(clock) {}

void PairingQuestionGate::ask(const PairingQuestion& question, Answer answer) {
    const bool posted = onMainThread([this, question, answer] {
        // The window stays until the question is withdrawn, which the asker does after any answer.
        windows_[question.id] = std::make_unique<PairingQuestionWindow>(question, clock_, answer);
    });
    if (!posted) answer(false);
}

void PairingQuestionGate::withdraw(std::uint64_t id) {
    onMainThread([this, id] { windows_.erase(id); });
}

PairingQuestionWindow* PairingQuestionGate::window(std::uint64_t id) const {
    auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.get();
}

} // namespace velotrine
