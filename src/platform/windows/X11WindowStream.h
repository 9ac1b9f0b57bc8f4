// Live frames of one X window: Composite keeps its picture off screen, DAMAGE says when it
// changed, MIT-SHM reads it without copying through the socket.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/windows/WindowStream.h"

namespace velotrine {

// The X server draws windows at one pixel per point, so frames always have the window's own
// size: a resized window simply delivers frames of its new size, and update() has nothing to do.
class X11WindowStream final : public WindowStream {
public:
    X11WindowStream(std::uint32_t window, WindowStreamOutput& output);
    ~X11WindowStream() override;

    void start(Seconds limit) override;
    void update(StreamSize size) override;
    void refresh() override;
    void stop() override;

    struct Worker;

private:
    // Sets one of the worker's flags and wakes it to act on it.
    void tell(bool Worker::*wish);

    std::uint32_t window_;
    WindowStreamOutput& output_;
    std::shared_ptr<Worker> worker_;
};

} // namespace velotrine
