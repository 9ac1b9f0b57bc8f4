// Streaming from a Video4Linux2 node with memory-mapped buffers and a reader thread.
#include "platform/video/V4L2CaptureSession.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "util/ThreadName.h"

namespace velotrine {
namespace {

constexpr unsigned bufferCount = 4;

int control(int fd, unsigned long request, void* argument) {
    int result;
    do {
        result = ::ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

[[noreturn]] void failAt(CaptureSetupError::Step step, const std::string& what) {
    throw CaptureSetupError{step, what + ": " + std::strerror(errno)};
}

struct Candidate {
    std::uint32_t fourcc;
    FrameConverter::PixelFormat format;
};

// Formats we convert, best first: a straight copy, then 4:2:2, then a JPEG decode per picture read.
constexpr Candidate candidates[] = {
    {V4L2_PIX_FMT_BGR32, FrameConverter::PixelFormat::bgr32},
    {V4L2_PIX_FMT_XBGR32, FrameConverter::PixelFormat::bgr32},
    {V4L2_PIX_FMT_ABGR32, FrameConverter::PixelFormat::bgr32},
    {V4L2_PIX_FMT_YUYV, FrameConverter::PixelFormat::yuyv},
    {V4L2_PIX_FMT_MJPEG, FrameConverter::PixelFormat::mjpeg},
    {V4L2_PIX_FMT_JPEG, FrameConverter::PixelFormat::mjpeg},
};

std::vector<std::uint32_t> offeredFormats(int fd) {
    std::vector<std::uint32_t> offered;
    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    while (control(fd, VIDIOC_ENUM_FMT, &description) == 0) {
        offered.push_back(description.pixelformat);
        ++description.index;
    }
    return offered;
}

} // namespace

V4L2CaptureSession::V4L2CaptureSession(const std::string& path, FrameHandler handler) : handler_(std::move(handler)) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) failAt(CaptureSetupError::Step::refused, "cannot open " + path);
    try {
        chooseFormat();
        mapBuffers();
        startStreaming();
    } catch (...) {
        release();
        throw;
    }
    reader_ = std::thread([this] { readFrames(); });
}

V4L2CaptureSession::~V4L2CaptureSession() {
    stop();
    release();
}

void V4L2CaptureSession::chooseFormat() {
    const auto offered = offeredFormats(fd_);
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (control(fd_, VIDIOC_G_FMT, &format) != 0) failAt(CaptureSetupError::Step::input, "cannot read the format");
    for (const Candidate& candidate : candidates) {
        if (std::find(offered.begin(), offered.end(), candidate.fourcc) == offered.end()) continue;
        format.fmt.pix.pixelformat = candidate.fourcc;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        if (control(fd_, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != candidate.fourcc) continue;
        format_ = candidate.format;
        width_ = static_cast<int>(format.fmt.pix.width);
        height_ = static_cast<int>(format.fmt.pix.height);
        bytesPerRow_ = format.fmt.pix.bytesperline;
        if (width_ > 0 && height_ > 0) return;
    }
    errno = ENOTSUP;
    failAt(CaptureSetupError::Step::input, "no BGR32, YUYV or Motion-JPEG format");
}

void V4L2CaptureSession::mapBuffers() {
    v4l2_requestbuffers request{};
    request.count = bufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (control(fd_, VIDIOC_REQBUFS, &request) != 0 || request.count == 0)
        failAt(CaptureSetupError::Step::output, "cannot get capture buffers");
    for (unsigned index = 0; index < request.count; ++index) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (control(fd_, VIDIOC_QUERYBUF, &buffer) != 0) failAt(CaptureSetupError::Step::output, "cannot query a buffer");
        void* start = ::mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
        if (start == MAP_FAILED) failAt(CaptureSetupError::Step::output, "cannot map a buffer");
        buffers_.push_back({start, buffer.length});
    }
}

void V4L2CaptureSession::startStreaming() {
    for (std::size_t index = 0; index < buffers_.size(); ++index) requeue(static_cast<int>(index));
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (control(fd_, VIDIOC_STREAMON, &type) != 0) failAt(CaptureSetupError::Step::output, "cannot start streaming");
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) failAt(CaptureSetupError::Step::output, "cannot make a pipe");
}

void V4L2CaptureSession::requeue(int index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = static_cast<std::uint32_t>(index);
    control(fd_, VIDIOC_QBUF, &buffer);
}

int V4L2CaptureSession::newestFilledBuffer(std::size_t& bytesUsed) {
    int newest = -1;
    for (;;) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (control(fd_, VIDIOC_DQBUF, &buffer) != 0) return newest;
        if (newest >= 0) requeue(newest); // a later frame is ready: the older one is late
        newest = static_cast<int>(buffer.index);
        bytesUsed = buffer.bytesused;
    }
}

void V4L2CaptureSession::deliver(int index, std::size_t bytesUsed) {
    const Buffer& buffer = buffers_[static_cast<std::size_t>(index)];
    std::string_view bytes(static_cast<const char*>(buffer.start), std::min(bytesUsed, buffer.length));
    SharedFrame frame = FrameConverter::deferred(format_, bytes, width_, height_, bytesPerRow_);
    requeue(index);
    handler_(std::move(frame));
}

void V4L2CaptureSession::readFrames() {
    setThreadName("video-capture");
    pollfd waits[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    while (!stopped_) {
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents != 0 || stopped_) return;
        if (waits[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return; // unplugged
        std::size_t bytesUsed = 0;
        const int newest = newestFilledBuffer(bytesUsed);
        if (newest >= 0) deliver(newest, bytesUsed);
    }
}

void V4L2CaptureSession::stop() {
    if (stopped_.exchange(true)) return;
    if (stopPipe_[1] >= 0) {
        const char wake = 1;
        [[maybe_unused]] auto written = ::write(stopPipe_[1], &wake, 1);
    }
    if (reader_.joinable() && reader_.get_id() != std::this_thread::get_id()) reader_.join();
    if (fd_ >= 0) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        control(fd_, VIDIOC_STREAMOFF, &type);
    }
}

void V4L2CaptureSession::release() {
    if (reader_.joinable()) reader_.detach(); // only when stop ran on the reader itself
    for (const Buffer& buffer : buffers_) ::munmap(buffer.start, buffer.length);
    buffers_.clear();
    for (int& end : stopPipe_) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace velotrine
