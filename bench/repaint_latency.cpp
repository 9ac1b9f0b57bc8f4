// From a repaint of a phone-sized X window to its changed frame being available in the capture,
// on a private Xvfb (Composite, DAMAGE and MIT-SHM).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <spawn.h>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "capture/WindowCapture.h"
#include "platform/windows/X11WindowList.h"

namespace {

using namespace velotrine;

// Xvfb on a display it picks itself; DISPLAY is set to it.
class Server {
public:
    Server() {
        int ready[2];
        if (pipe(ready) != 0) return;
        std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1300x2700x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        char c;
        while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
        running_ = !number.empty();
    }
    ~Server() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return running_; }

private:
    pid_t pid_ = -1;
    bool running_ = false;
};

void BM_RepaintToFrame(benchmark::State& state) {
    Server server;
    if (!server.running()) return state.SkipWithError("Xvfb is not available");
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1206, 2622, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_map_window(x, window);
    xcb_gcontext_t gc = xcb_generate_id(x);
    xcb_create_gc(x, gc, window, 0, nullptr);
    auto sync = [&] { std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)); };
    sync();

    X11WindowList list;
    WinInfo info;
    info.id = window;
    info.frame = {0, 0, 1206, 2622};
    WindowCapture capture(info, list);
    capture.start();
    for (int wait = 0; wait < 5000 && !capture.latest(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!capture.latest()) return state.SkipWithError("no first frame");

    std::uint32_t colours[] = {0xf0f0f0, 0x202020}; // far apart in luma, so every repaint is a change
    std::size_t i = 0;
    for (auto _ : state) {
        std::size_t changes = capture.changeTimes(0).size();
        xcb_change_gc(x, gc, XCB_GC_FOREGROUND, &colours[i++ % 2]);
        xcb_rectangle_t whole{0, 0, 1206, 2622};
        auto start = std::chrono::steady_clock::now();
        xcb_poly_fill_rectangle(x, window, gc, 1, &whole);
        xcb_flush(x);
        while (capture.changeTimes(0).size() == changes) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Let the 60-a-second pacing pass, so each repaint is measured from an idle stream.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    capture.stop();
    xcb_disconnect(x);
}
BENCHMARK(BM_RepaintToFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
