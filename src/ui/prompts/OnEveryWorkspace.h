// Shows a top-level window on every workspace and above other windows, so that a question to the
// owner reaches them whichever workspace they are on.
#pragma once

#include <QWidget>

namespace velotrine::OnEveryWorkspace {

// Shows `window` sticky and above. On X11 the window manager is told the EWMH way; on a platform
// without that (Qt's offscreen platform, Wayland) the window is only shown.
void show(QWidget& window);

} // namespace velotrine::OnEveryWorkspace
