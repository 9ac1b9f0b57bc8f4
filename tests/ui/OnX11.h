// What the tests of windows on a real X server share: the application on the private Xvfb, a
// keyboard user's round of the focus, and what a window manager reads of and hears about a window.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QWidget>

namespace velotrine {
class X11Connection;
}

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

// What a window manager reads of a shown window: its _NET_WM_STATE holds sticky and above, and
// its _NET_WM_DESKTOP is all desktops.
void expectOnEveryWorkspaceAndAbove(const QWidget& window);

// The number of the atom with that name on the private server.
std::uint32_t atom(const char* name);

// The client messages sent to the root window, as a window manager receives them: heard on a
// connection of the test's own that listens on the root from when it is made.
class RootMessages {
public:
    struct Message {
        std::string type;                  // the message type's atom name
        std::array<std::uint32_t, 4> data; // its first four values
        bool operator==(const Message&) const = default;
        friend void PrintTo(const Message& message, std::ostream* out);
    };

    RootMessages();
    ~RootMessages();
    // The messages about `window` heard so far.
    std::vector<Message> about(const QWidget& window);

private:
    std::unique_ptr<X11Connection> x_;
    std::vector<std::pair<std::uint32_t, Message>> heard_;
};

} // namespace velotrine::testing
