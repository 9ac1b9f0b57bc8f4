// Each piece of new work wakes the event loop once; a precise single-shot timer waits for the earliest due time.
#include "util/qt/QtMainQueue.h"

#include <chrono>
#include <cmath>

#include <QMetaObject>

namespace velotrine {

QtMainQueue::QtMainQueue(MainQueue& queue) : queue_(queue) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtMainQueue::runDue);
    queue_.setWaker([this] {
        if (!posted_.exchange(true)) QMetaObject::invokeMethod(this, &QtMainQueue::runDue, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(this, &QtMainQueue::runDue, Qt::QueuedConnection); // what was given before
}

QtMainQueue::~QtMainQueue() { queue_.setWaker({}); }

void QtMainQueue::runDue() {
    posted_ = false;
    queue_.runDue();
    waitForNext();
}

void QtMainQueue::waitForNext() {
    const auto wait = queue_.timeToNext();
    if (!wait) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::ceil(std::chrono::duration<double, std::milli>(*wait).count())));
}

} // namespace velotrine
