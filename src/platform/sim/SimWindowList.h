// A simulated window server: windows that a test creates, paints, resizes and closes.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "platform/windows/WindowList.h"

namespace velotrine {

class SimWindowStream;

class SimWindowList final : public WindowList {
public:
    // Adds a window at the front of the list (as a newly opened window is); `entry` may leave
    // out anything, as a real server's list may.
    void add(WindowEntry entry);
    // A listed window with every field given, for tests that only need "a window".
    void addWindow(std::uint32_t number, std::string owner, std::string title, double width, double height,
                   double scale = 2);
    void setBundle(std::int32_t pid, std::string identifier);
    void setScale(std::uint32_t number, double scale);
    // Changes the listed size; streams keep their size until they are updated.
    void resize(std::uint32_t number, double width, double height);
    // Takes the window off the list; its streams keep running, as a real stream does for a
    // moment after its window went.
    void close(std::uint32_t number);
    // Delivers a complete frame with this picture to the window's running streams, on the
    // caller's thread; a stream started later begins with it.
    void paint(std::uint32_t number, const Image& picture);
    // Delivers any sample, complete or not, to the window's running streams.
    void deliver(std::uint32_t number, const StreamSample& sample);
    // The system ends the window's streams with this error.
    void failStreams(std::uint32_t number, const std::string& error);

    // What the next calls answer.
    void setListMissing(bool missing);
    void setAllowed(bool allowed);
    void setShareableError(std::optional<std::string> error); // an error answer
    void setShareableUnanswered(bool unanswered);              // no answer in time
    void setStartError(std::optional<std::string> error);      // streams fail to start
    void setStartUnconfirmed(bool unconfirmed);                 // streams never confirm their start
    void setActivatable(bool activatable);

    // What happened.
    int streamsStarted() const;
    std::vector<StreamSize> updates(std::uint32_t number) const; // sizes sent to the window's streams
    std::vector<std::uint32_t> activated() const;

    std::optional<std::vector<WindowEntry>> windows() override;
    std::optional<std::string> bundleIdentifier(std::int32_t pid) override;
    std::optional<std::string> whyUnreachable() override { return std::nullopt; }
    bool screenCaptureAllowed() override;
    bool requestScreenCapture() override;
    std::optional<std::string> whyNoScreenCapture() override { return std::nullopt; }
    ShareableContent shareableContent(Seconds timeout) override;
    std::unique_ptr<WindowStream> makeStream(std::uint32_t window, StreamSize size, WindowStreamOutput& output) override;
    bool activate(std::uint32_t window) override;

private:
    friend class SimWindowStream;
    struct Canvas {
        double scale = 2;
        SharedImage picture;
        std::vector<StreamSize> updates;
    };
    void started(SimWindowStream* stream);
    void stopped(SimWindowStream* stream);
    std::vector<SimWindowStream*> runningStreams(std::uint32_t number) const;

    mutable std::mutex mutex_;
    std::mutex deliveryMutex_; // held while a sample is delivered and while a stream stops
    std::vector<WindowEntry> entries_;
    std::map<std::int32_t, std::string> bundles_;
    std::map<std::uint32_t, Canvas> canvases_;
    std::vector<SimWindowStream*> running_;
    int streamsStarted_ = 0;
    bool listMissing_ = false;
    bool allowed_ = true;
    std::optional<std::string> shareableError_;
    bool shareableUnanswered_ = false;
    std::optional<std::string> startError_;
    bool startUnconfirmed_ = false;
    bool activatable_ = true;
    std::vector<std::uint32_t> activated_;
};

} // namespace velotrine
