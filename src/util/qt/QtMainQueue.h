// Runs the main queue on Qt's event loop, so that the app's own timers and Qt's events share one main thread.
#pragma once

#include <atomic>

#include <QObject>
#include <QTimer>

#include "util/MainQueue.h"

namespace velotrine {

class QtMainQueue final : public QObject {
    Q_OBJECT
public:
    // Takes over `queue` on the thread that runs the Qt event loop, for as long as this object
    // lives: work given from any thread is run there, delayed work when it falls due.
    explicit QtMainQueue(MainQueue& queue);
    ~QtMainQueue() override;

private:
    void runDue();
    void waitForNext();

    MainQueue& queue_;
    QTimer timer_;
    std::atomic<bool> posted_{false}; // a run is already on its way to the event loop
};

} // namespace velotrine
