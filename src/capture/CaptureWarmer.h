// Keeps an AirPlay server's window capture warm from a timer, so that frame requests seldom wait for a start.
#pragma once

#include <atomic>
#include <memory>

#include "capture/AirPlayServer.h"
#include "util/Background.h"

namespace velotrine {

class CaptureWarmer {
public:
    explicit CaptureWarmer(std::shared_ptr<AirPlayServer> server, Background background = onNewThread);

    // Asks the server for its capture in the background, which creates or re-creates it when
    // needed. While an earlier ask still waits (a slow start holds the server's lock) it does
    // nothing, so that asks never pile up behind the lock.
    void tick();

private:
    std::shared_ptr<AirPlayServer> server_;
    Background background_;
    std::shared_ptr<std::atomic<bool>> asking_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace velotrine
