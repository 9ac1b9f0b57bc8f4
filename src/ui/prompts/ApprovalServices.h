// What the approval panel uses of the desktop, so tests can give their own.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QRectF>

#include "platform/system/AlertSound.h"
#include "platform/system/DesktopNotifications.h"
#include "util/Clock.h"

namespace velotrine {

struct ApprovalServices {
    const Clock* clock = nullptr;                  // the gate's clock, which the deadlines are on
    AlertSound* sound = nullptr;
    DesktopNotifications* notifications = nullptr; // nothing: questions post no notification
    // The iPhone mirroring window's frame and the primary screen's visible area, in global
    // coordinates; nothing when there is none.
    std::function<std::optional<QRectF>()> mirrorWindow;
    std::function<std::optional<QRectF>()> visibleArea;
    std::function<std::optional<QImage>()> mark;

    // The desktop's: the real clock, the sound theme, the notification service while the program
    // runs from its bundle, the mirroring window from the window list, the primary screen.
    static ApprovalServices standard();
};

} // namespace velotrine
