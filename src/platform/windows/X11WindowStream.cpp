// The capture thread of one X window.
#include "platform/windows/X11WindowStream.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/shm.h>

#include <fmt/format.h>

#include "platform/windows/X11Connection.h"
#include "util/ThreadName.h"

namespace velotrine {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;
constexpr auto minimumFrameInterval = std::chrono::microseconds(16'667); // at most 60 frames a second

// A shared-memory segment the server writes a window's pixels into (so the server must not
// attach it read-only).
class SharedSegment {
public:
    SharedSegment(xcb_connection_t* connection, std::size_t bytes) : connection_(connection) {
        id_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id_ < 0) return;
        void* address = shmat(id_, nullptr, SHM_RDONLY);
        shmctl(id_, IPC_RMID, nullptr); // freed once both sides have detached
        if (address == reinterpret_cast<void*>(-1)) return;
        address_ = static_cast<const std::uint8_t*>(address);
        segment_ = xcb_generate_id(connection_);
        xcb_generic_error_t* error = xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment_, id_, 0));
        if (error) {
            std::free(error);
            segment_ = 0;
        }
        bytes_ = bytes;
    }
    ~SharedSegment() {
        if (segment_) xcb_shm_detach(connection_, segment_);
        if (address_) shmdt(address_);
    }
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;
    bool ok() const { return segment_ != 0 && address_; }
    std::size_t size() const { return bytes_; }
    xcb_shm_seg_t segment() const { return segment_; }
    const std::uint8_t* bytes() const { return address_; }

private:
    xcb_connection_t* connection_;
    int id_ = -1;
    const std::uint8_t* address_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
    std::size_t bytes_ = 0;
};

// The server's pixels (32 bits a pixel, blue first) as an opaque picture.
SharedImage imageFrom(const std::uint8_t* bytes, int width, int height) {
    auto image = std::make_shared<Image>(Image::blank(width, height));
    std::memcpy(image->pixels.data(), bytes, image->pixels.size());
    for (std::size_t i = 3; i < image->pixels.size(); i += 4) image->pixels[i] = 0xFF;
    return image;
}

} // namespace

struct X11WindowStream::Worker {
    explicit Worker(std::uint32_t window, WindowStreamOutput& output) : window(window), output(output) {
        wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~Worker() {
        if (wake >= 0) close(wake);
    }

    void run();
    bool setUp(std::string& error);
    bool nameWindowPixmap();
    void grab();
    void handle(xcb_generic_event_t* event);
    void finish(std::optional<std::string> error);

    std::uint32_t window;
    WindowStreamOutput& output;
    int wake = -1;

    std::mutex mutex;
    std::condition_variable changed;
    bool confirmed = false;
    std::optional<std::string> startError;
    bool stopping = false; // once set, nothing more reaches `output`
    bool refreshWanted = false;

    // Only the capture thread touches these.
    X11Connection x;
    xcb_pixmap_t pixmap = 0;
    xcb_damage_damage_t damage = 0;
    std::unique_ptr<SharedSegment> segment;
    int width = 0;
    int height = 0;
    bool mapped = true;
    bool dirty = true;
    SteadyTime lastGrab{};
};

bool X11WindowStream::Worker::setUp(std::string& error) {
    if (!x.ok()) return error = "cannot connect to the X display", false;
    if (!x.hasExtension(&xcb_composite_id) || !x.hasExtension(&xcb_damage_id)) {
        return error = "the X server has no Composite or DAMAGE extension", false;
    }
    xcb_composite_query_version_reply_t* composite =
        xcb_composite_query_version_reply(x.get(), xcb_composite_query_version(x.get(), 0, 4), nullptr);
    std::free(composite);
    xcb_damage_query_version_reply_t* damageVersion =
        xcb_damage_query_version_reply(x.get(), xcb_damage_query_version(x.get(), 1, 1), nullptr);
    std::free(damageVersion);

    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_generic_error_t* failure = xcb_request_check(
        x.get(), xcb_change_window_attributes_checked(x.get(), window, XCB_CW_EVENT_MASK, &events));
    if (failure) {
        std::free(failure);
        return error = fmt::format("window {} does not exist", window), false;
    }
    XReply attributes(xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    xcb_composite_redirect_window(x.get(), window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    damage = xcb_generate_id(x.get());
    xcb_damage_create(x.get(), damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    if (mapped && !nameWindowPixmap()) return error = fmt::format("window {} cannot be read", window), false;
    return true;
}

// The window's off-screen pixmap; a new one exists after every resize or remapping.
bool X11WindowStream::Worker::nameWindowPixmap() {
    if (pixmap) xcb_free_pixmap(x.get(), pixmap);
    pixmap = xcb_generate_id(x.get());
    xcb_generic_error_t* failure =
        xcb_request_check(x.get(), xcb_composite_name_window_pixmap_checked(x.get(), window, pixmap));
    if (failure) {
        std::free(failure);
        pixmap = 0;
        return false;
    }
    XReply geometry(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), pixmap), nullptr));
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32)) return false;
    width = geometry->width;
    height = geometry->height;
    std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (x.hasExtension(&xcb_shm_id) && (!segment || segment->size() < bytes)) {
        segment = std::make_unique<SharedSegment>(x.get(), bytes);
        if (!segment->ok()) segment.reset();
    }
    dirty = true;
    return true;
}

void X11WindowStream::Worker::grab() {
    dirty = false;
    lastGrab = std::chrono::steady_clock::now();
    if (!pixmap || width <= 0 || height <= 0) return;
    xcb_damage_subtract(x.get(), damage, XCB_NONE, XCB_NONE);
    SharedImage frame;
    auto w = static_cast<std::uint16_t>(width);
    auto h = static_cast<std::uint16_t>(height);
    if (segment) {
        XReply reply(xcb_shm_get_image_reply(
            x.get(), xcb_shm_get_image(x.get(), pixmap, 0, 0, w, h, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->segment(), 0),
            nullptr));
        if (reply) frame = imageFrom(segment->bytes(), width, height);
    } else {
        XReply reply(xcb_get_image_reply(
            x.get(), xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, w, h, ~0u), nullptr));
        if (reply && static_cast<std::size_t>(xcb_get_image_data_length(reply.value)) >=
                         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            frame = imageFrom(xcb_get_image_data(reply.value), width, height);
        }
    }
    if (!frame) return; // the window went meanwhile; its DestroyNotify follows
    std::lock_guard lock(mutex);
    if (!stopping) output.streamDidOutput(StreamSample{true, true, static_cast<double>(FrameStatus::complete), frame});
}

void X11WindowStream::Worker::handle(xcb_generic_event_t* event) {
    std::uint8_t type = event->response_type & 0x7f;
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(x.get(), &xcb_damage_id);
    if (damageExtension && type == damageExtension->first_event + XCB_DAMAGE_NOTIFY) {
        dirty = true;
        return;
    }
    switch (type) {
    case XCB_CONFIGURE_NOTIFY: {
        auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        if (configure->window == window && (configure->width != width || configure->height != height) && mapped) {
            nameWindowPixmap();
        }
        break;
    }
    case XCB_MAP_NOTIFY:
        mapped = true;
        nameWindowPixmap();
        break;
    case XCB_UNMAP_NOTIFY:
        mapped = false;
        break;
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window) finish("the window was closed");
        break;
    default:
        break;
    }
}

void X11WindowStream::Worker::finish(std::optional<std::string> error) {
    std::lock_guard lock(mutex);
    if (stopping) return;
    stopping = true;
    if (error) output.streamDidStop(*error);
}

void X11WindowStream::Worker::run() {
    setThreadName("velotrine.airplay-capture");
    std::string error;
    bool ready = setUp(error);
    {
        std::lock_guard lock(mutex);
        confirmed = true;
        if (!ready) startError = error;
        changed.notify_all();
        if (!ready || stopping) return;
    }
    xcb_flush(x.get());
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            dirty = dirty || std::exchange(refreshWanted, false);
        }
        if (xcb_connection_has_error(x.get())) return finish("the connection to the X server was lost");
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.get())) {
            handle(event);
            std::free(event);
        }
        auto now = std::chrono::steady_clock::now();
        if (dirty && mapped && now - lastGrab >= minimumFrameInterval) {
            grab();
            xcb_flush(x.get());
            continue;
        }
        int timeout = -1;
        if (dirty && mapped) {
            timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           minimumFrameInterval - (now - lastGrab)).count()) + 1;
        }
        pollfd fds[2] = {{x.fd(), POLLIN, 0}, {wake, POLLIN, 0}};
        poll(fds, 2, timeout);
    }
}

X11WindowStream::X11WindowStream(std::uint32_t window, WindowStreamOutput& output) : window_(window), output_(output) {}

X11WindowStream::~X11WindowStream() {
    stop();
}

void X11WindowStream::start(Seconds limit) {
    auto worker = std::make_shared<Worker>(window_, output_);
    std::thread([worker] { worker->run(); }).detach();
    std::unique_lock lock(worker->mutex);
    if (!worker->changed.wait_for(lock, limit, [&] { return worker->confirmed; })) {
        worker->stopping = true;
        throw StreamError(fmt::format("the X server did not start the capture within {:g} s", limit.count()));
    }
    if (worker->startError) throw StreamError(*worker->startError);
    worker_ = worker;
}

void X11WindowStream::update(StreamSize) {}

void X11WindowStream::tell(bool Worker::*wish) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_.get()->*wish = true;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(worker_->wake, &one, sizeof one);
}

void X11WindowStream::refresh() {
    if (worker_) tell(&Worker::refreshWanted);
}

void X11WindowStream::stop() {
    if (!worker_) return;
    tell(&Worker::stopping);
    worker_.reset(); // the thread holds its own share and ends at its next wake-up
}

} // namespace velotrine
