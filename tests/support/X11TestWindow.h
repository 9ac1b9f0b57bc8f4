// A window of the test's own on the private X server: named, painted, and recording the input it gets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace velotrine::testing {

struct ReceivedInput {
    enum class Kind { press, release, motion, key } kind;
    int x = 0; // in the window
    int y = 0;
    std::uint8_t code = 0;     // for keys: the key code
    std::uint32_t keysym = 0;  // and the key symbol it gave when it was read
};

class X11TestWindow {
public:
    // A mapped top-level window with WM_CLASS (instance, className), _NET_WM_NAME and _NET_WM_PID.
    X11TestWindow(const std::string& className, const std::string& title, int x, int y, int width, int height);
    ~X11TestWindow();
    X11TestWindow(const X11TestWindow&) = delete;
    X11TestWindow& operator=(const X11TestWindow&) = delete;

    bool ok() const { return window_ != 0; }
    std::uint32_t id() const { return window_; }
    // Fills the window (or a part) with one colour and waits until the server has drawn it.
    void fill(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void fill(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int x, int y, int width, int height);
    void resize(int width, int height);
    void focus();
    void destroy();
    // The input that has reached the window so far.
    std::vector<ReceivedInput> input();
    // The characters of the key presses received so far, as UTF-8.
    std::string typed();
    // Whether the key code makes no key symbol at all (as unused key codes do).
    bool makesNothing(std::uint8_t code);

private:
    void sync();
    std::vector<xcb_keysym_t> keysymsOf(std::uint8_t code);
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<ReceivedInput> received_;
};

} // namespace velotrine::testing
