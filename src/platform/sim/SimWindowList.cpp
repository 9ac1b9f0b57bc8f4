// The simulated window server and its streams.
#include "platform/sim/SimWindowList.h"

#include <algorithm>

#include <fmt/format.h>

namespace velotrine {

class SimWindowStream final : public WindowStream {
public:
    SimWindowStream(SimWindowList& list, std::uint32_t window, WindowStreamOutput& output)
        : list_(list), window_(window), output_(output) {}
    ~SimWindowStream() override { stop(); }

    void start(Seconds limit) override {
        {
            std::lock_guard lock(list_.mutex_);
            if (list_.startUnconfirmed_) {
                throw StreamError(fmt::format("the capture did not start within {:g} s", limit.count()));
            }
            if (list_.startError_) throw StreamError(*list_.startError_);
        }
        list_.started(this);
        refresh();
    }
    void update(StreamSize size) override {
        std::lock_guard lock(list_.mutex_);
        list_.canvases_[window_].updates.push_back(size);
    }
    // The window's picture, at once, on the caller's thread, while the stream runs.
    void refresh() override {
        std::lock_guard delivery(list_.deliveryMutex_);
        SharedImage picture;
        {
            std::lock_guard lock(list_.mutex_);
            const auto canvas = list_.canvases_.find(window_);
            if (std::count(list_.running_.begin(), list_.running_.end(), this) && canvas != list_.canvases_.end()) {
                picture = canvas->second.picture;
            }
        }
        if (picture) output_.streamDidOutput(StreamSample{true, true, static_cast<double>(FrameStatus::complete), picture});
    }
    void stop() override { list_.stopped(this); }

    std::uint32_t window() const { return window_; }
    // Called with the list's delivery mutex held, so the stream cannot stop meanwhile.
    void deliver(const StreamSample& sample) { output_.streamDidOutput(sample); }
    void fail(const std::string& error) { output_.streamDidStop(error); }

private:
    SimWindowList& list_;
    std::uint32_t window_;
    WindowStreamOutput& output_;
};

void SimWindowList::add(WindowEntry entry) {
    std::lock_guard lock(mutex_);
    entries_.insert(entries_.begin(), std::move(entry));
}

void SimWindowList::addWindow(std::uint32_t number, std::string owner, std::string title, double width, double height,
                              double scale) {
    add(WindowEntry{number, WindowBounds{0, 0, width, height}, 4242, std::move(owner), std::move(title), 0, true});
    setScale(number, scale);
}

void SimWindowList::setBundle(std::int32_t pid, std::string identifier) {
    std::lock_guard lock(mutex_);
    bundles_[pid] = std::move(identifier);
}

void SimWindowList::setScale(std::uint32_t number, double scale) {
    std::lock_guard lock(mutex_);
    canvases_[number].scale = scale;
}

void SimWindowList::resize(std::uint32_t number, double width, double height) {
    std::lock_guard lock(mutex_);
    for (WindowEntry& entry : entries_) {
        if (entry.number == number && entry.bounds) {
            entry.bounds->width = width;
            entry.bounds->height = height;
        }
    }
}

void SimWindowList::close(std::uint32_t number) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const WindowEntry& entry) { return entry.number == number; });
}

void SimWindowList::paint(std::uint32_t number, const Image& picture) {
    auto shared = std::make_shared<const Image>(picture);
    {
        std::lock_guard lock(mutex_);
        canvases_[number].picture = shared;
    }
    deliver(number, StreamSample{true, true, static_cast<double>(FrameStatus::complete), shared});
}

void SimWindowList::deliver(std::uint32_t number, const StreamSample& sample) {
    std::lock_guard delivery(deliveryMutex_);
    for (SimWindowStream* stream : runningStreams(number)) stream->deliver(sample);
}

void SimWindowList::failStreams(std::uint32_t number, const std::string& error) {
    std::lock_guard delivery(deliveryMutex_);
    for (SimWindowStream* stream : runningStreams(number)) stream->fail(error);
}

void SimWindowList::setListMissing(bool missing) { std::lock_guard lock(mutex_); listMissing_ = missing; }
void SimWindowList::setAllowed(bool allowed) { std::lock_guard lock(mutex_); allowed_ = allowed; }
void SimWindowList::setShareableError(std::optional<std::string> error) { std::lock_guard lock(mutex_); shareableError_ = std::move(error); }
void SimWindowList::setShareableUnanswered(bool unanswered) { std::lock_guard lock(mutex_); shareableUnanswered_ = unanswered; }
void SimWindowList::setStartError(std::optional<std::string> error) { std::lock_guard lock(mutex_); startError_ = std::move(error); }
void SimWindowList::setStartUnconfirmed(bool unconfirmed) { std::lock_guard lock(mutex_); startUnconfirmed_ = unconfirmed; }
void SimWindowList::setActivatable(bool activatable) { std::lock_guard lock(mutex_); activatable_ = activatable; }

int SimWindowList::streamsStarted() const {
    std::lock_guard lock(mutex_);
    return streamsStarted_;
}

std::vector<StreamSize> SimWindowList::updates(std::uint32_t number) const {
    std::lock_guard lock(mutex_);
    auto canvas = canvases_.find(number);
    return canvas == canvases_.end() ? std::vector<StreamSize>{} : canvas->second.updates;
}

std::vector<std::uint32_t> SimWindowList::activated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

std::optional<std::vector<WindowEntry>> SimWindowList::windows() {
    std::lock_guard lock(mutex_);
    if (listMissing_) return std::nullopt;
    return entries_;
}

std::optional<std::string> SimWindowList::bundleIdentifier(std::int32_t pid) {
    std::lock_guard lock(mutex_);
    auto bundle = bundles_.find(pid);
    if (bundle == bundles_.end()) return std::nullopt;
    return bundle->second;
}

bool SimWindowList::screenCaptureAllowed() {
    std::lock_guard lock(mutex_);
    return allowed_;
}

bool SimWindowList::requestScreenCapture() {
    return screenCaptureAllowed();
}

ShareableContent SimWindowList::shareableContent(Seconds) {
    std::lock_guard lock(mutex_);
    if (shareableUnanswered_) return {};
    if (shareableError_) return {std::nullopt, shareableError_};
    std::vector<ShareableWindow> windows;
    for (const WindowEntry& entry : entries_) {
        if (!entry.number) continue;
        auto canvas = canvases_.find(*entry.number);
        windows.push_back({*entry.number, canvas == canvases_.end() ? 2.0 : canvas->second.scale});
    }
    return {windows, std::nullopt};
}

std::unique_ptr<WindowStream> SimWindowList::makeStream(std::uint32_t window, StreamSize, WindowStreamOutput& output) {
    return std::make_unique<SimWindowStream>(*this, window, output);
}

bool SimWindowList::activate(std::uint32_t window) {
    std::lock_guard lock(mutex_);
    if (!activatable_) return false;
    activated_.push_back(window);
    return true;
}

void SimWindowList::started(SimWindowStream* stream) {
    std::lock_guard lock(mutex_);
    running_.push_back(stream);
    ++streamsStarted_;
}

void SimWindowList::stopped(SimWindowStream* stream) {
    std::lock_guard delivery(deliveryMutex_);
    std::lock_guard lock(mutex_);
    std::erase(running_, stream);
}

std::vector<SimWindowStream*> SimWindowList::runningStreams(std::uint32_t number) const {
    std::lock_guard lock(mutex_);
    std::vector<SimWindowStream*> streams;
    for (SimWindowStream* stream : running_) {
        if (stream->window() == number) streams.push_back(stream);
    }
    return streams;
}

} // namespace velotrine
