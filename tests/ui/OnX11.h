// What the tests of windows on a real X server share: the application on the private Xvfb, a
// keyboard user's round of the focus, and what a window manager reads of a window.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

namespace velotrine::testing {

// The process's QApplication on the xcb platform, on the private Xvfb, with the bundle's fonts
// registered; made on first use on the test's (main) thread. False when the server did not start
// or the process already made its application on another platform: ctest runs each test in a
// process of its own, so such a test skips only when its whole program runs at once.
bool ensureX11Application();

// Goes once round the focus of `window` as a keyboard user does: Tab, then each of `keys` on the
// widget that now has the focus (the window when none has), until the focus is back on the widget
// it started from or the window is gone. The widgets that had the focus on the way, in order.
std::vector<const QWidget*> tabRound(QWidget& window, std::initializer_list<int> keys);

// The names of the atoms in the window's _NET_WM_STATE, and its _NET_WM_DESKTOP, read from the server.
std::vector<std::string> windowManagerStates(const QWidget& window);
std::optional<std::uint32_t> windowManagerDesktop(const QWidget& window);

} // namespace velotrine::testing
