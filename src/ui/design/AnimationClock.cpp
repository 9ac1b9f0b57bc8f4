// Qt runs every animation of a thread from one driver; a driver whose time stands still between
// jumps makes the renderer's pictures the same on every run, whatever the machine's speed.
#include "ui/design/AnimationClock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>

namespace velotrine::AnimationClock {

namespace {

// Far longer than any fade or slide of the app.
constexpr qint64 jumpMilliseconds = 60'000;

class SteppedDriver final : public QAnimationDriver {
public:
    qint64 elapsed() const override { return now_; }
    void jump() {
        now_ += jumpMilliseconds;
        advance();
    }

private:
    qint64 now_ = 0;
};

SteppedDriver* driver = nullptr;

} // namespace

void takeOver() {
    if (driver) return;
    driver = new SteppedDriver(); // installed for the life of the process
    driver->install();
}

void settle() {
    if (!driver) return;
    // A started animation joins the clock through two queued calls, one pass of the event
    // queue each; events posted during a pass wait for the next one.
    for (int pass = 0; pass < 2; ++pass) QCoreApplication::sendPostedEvents();
    driver->jump();
}

} // namespace velotrine::AnimationClock
