// One streaming capture of a Video4Linux2 node: mmap buffers, a reader thread, newest frame only.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/CaptureSession.h"
#include "platform/video/FrameConverter.h"

namespace velotrine {

class V4L2CaptureSession final : public CaptureSession {
public:
    // Opens the node, picks BGR32, YUYV or Motion-JPEG (in that order of preference), maps the
    // buffers and starts streaming. Throws CaptureSetupError.
    V4L2CaptureSession(const std::string& path, FrameHandler handler);
    ~V4L2CaptureSession() override;
    void stop() override;

private:
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };
    void chooseFormat();
    void mapBuffers();
    void startStreaming();
    void readFrames();
    // Takes every buffer the driver has filled, hands back all but the newest; -1 when none.
    int newestFilledBuffer(std::size_t& bytesUsed);
    void deliver(int index, std::size_t bytesUsed);
    void requeue(int index);
    void release();

    int fd_ = -1;
    int stopPipe_[2] = {-1, -1};
    FrameHandler handler_;
    FrameConverter::PixelFormat format_ = FrameConverter::PixelFormat::bgr32;
    int width_ = 0;
    int height_ = 0;
    std::size_t bytesPerRow_ = 0;
    std::vector<Buffer> buffers_;
    std::thread reader_;
    std::atomic<bool> stopped_{false};
};

} // namespace velotrine
