// Simulated capture devices: frames are handed over synchronously, late ones dropped.
#include "platform/sim/SimCaptureDevices.h"

#include <algorithm>

namespace velotrine {

class SimCaptureDevices::Session final : public CaptureSession {
public:
    explicit Session(FrameHandler handler) : handler_(std::move(handler)) {}
    ~Session() override { stop(); }

    void stop() override {
        std::lock_guard guard(delivering_);
        stopped_ = true;
    }
    bool running() {
        std::lock_guard guard(delivering_);
        return !stopped_;
    }
    void deliver(const SharedFrame& frame) {
        std::unique_lock guard(delivering_, std::try_to_lock);
        if (!guard.owns_lock() || stopped_) return; // busy with an earlier frame: this one is late
        handler_(frame);
    }

private:
    FrameHandler handler_;
    std::mutex delivering_;
    bool stopped_ = false;
};

SimCaptureDevices& SimCaptureDevices::shared() {
    static auto* devices = new SimCaptureDevices();
    return *devices;
}

void SimCaptureDevices::plug(const CaptureDevice& device) {
    {
        std::lock_guard guard(mutex_);
        auto same = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const CaptureDevice& known) { return known.uniqueID == device.uniqueID; });
        if (same != devices_.end()) *same = device;
        else devices_.push_back(device);
    }
    post(Event::connected);
}

void SimCaptureDevices::unplug(const std::string& uniqueID) {
    {
        std::lock_guard guard(mutex_);
        std::erase_if(devices_, [&](const CaptureDevice& known) { return known.uniqueID == uniqueID; });
        lastFrames_.erase(uniqueID);
    }
    for (const auto& session : sessionsOf(uniqueID)) session->stop();
    post(Event::disconnected);
}

void SimCaptureDevices::show(const std::string& uniqueID, SharedFrame frame) {
    {
        std::lock_guard guard(mutex_);
        lastFrames_[uniqueID] = frame;
    }
    for (const auto& session : sessionsOf(uniqueID)) session->deliver(frame);
}

void SimCaptureDevices::failNextOpens(const std::string& uniqueID, std::optional<CaptureSetupError> error) {
    std::lock_guard guard(mutex_);
    if (error) failures_[uniqueID] = *error;
    else failures_.erase(uniqueID);
}

void SimCaptureDevices::setAuthorization(Authorization authorization) {
    std::lock_guard guard(mutex_);
    authorization_ = authorization;
}

int SimCaptureDevices::openSessions(const std::string& uniqueID) {
    int count = 0;
    for (const auto& session : sessionsOf(uniqueID)) count += session->running() ? 1 : 0;
    return count;
}

std::vector<CaptureDevice> SimCaptureDevices::externalDevices() {
    std::lock_guard guard(mutex_);
    return devices_;
}

void SimCaptureDevices::observe(EventHandler handler) {
    std::lock_guard guard(mutex_);
    handlers_.push_back(std::move(handler));
}

CaptureDevices::Authorization SimCaptureDevices::authorization() {
    std::lock_guard guard(mutex_);
    return authorization_;
}

void SimCaptureDevices::requestAccess(std::function<void(bool granted)> answer) {
    answer(authorization() == Authorization::authorized);
}

std::unique_ptr<CaptureSession> SimCaptureDevices::open(const CaptureDevice& device, CaptureSession::FrameHandler handler) {
    SharedFrame first;
    auto shared = std::make_shared<Session>(std::move(handler));
    {
        std::lock_guard guard(mutex_);
        if (auto failure = failures_.find(device.uniqueID); failure != failures_.end()) throw failure->second;
        if (std::none_of(devices_.begin(), devices_.end(),
                         [&](const CaptureDevice& known) { return known.uniqueID == device.uniqueID; }))
            throw CaptureSetupError{CaptureSetupError::Step::refused, device.localizedName + " is not plugged in"};
        sessions_.emplace(device.uniqueID, shared);
        if (auto last = lastFrames_.find(device.uniqueID); last != lastFrames_.end()) first = last->second;
    }
    if (first) shared->deliver(first);

    // The caller owns the session; the registry keeps only a weak reference to reach it.
    class Handle final : public CaptureSession {
    public:
        explicit Handle(std::shared_ptr<Session> session) : session_(std::move(session)) {}
        ~Handle() override { session_->stop(); }
        void stop() override { session_->stop(); }

    private:
        std::shared_ptr<Session> session_;
    };
    return std::make_unique<Handle>(std::move(shared));
}

void SimCaptureDevices::post(Event event) {
    std::vector<EventHandler> handlers;
    {
        std::lock_guard guard(mutex_);
        handlers = handlers_;
    }
    for (const auto& handler : handlers) handler(event);
}

std::vector<std::shared_ptr<SimCaptureDevices::Session>> SimCaptureDevices::sessionsOf(const std::string& uniqueID) {
    std::lock_guard guard(mutex_);
    std::vector<std::shared_ptr<Session>> found;
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        auto session = it->second.lock();
        if (!session) {
            it = sessions_.erase(it);
            continue;
        }
        if (it->first == uniqueID) found.push_back(std::move(session));
        ++it;
    }
    return found;
}

} // namespace velotrine
