// Named sounds of the freedesktop sound theme, played through libcanberra.
#pragma once

#include <mutex>
#include <string>

#include "platform/system/AlertSound.h"

struct ca_context;

namespace velotrine {

class CanberraSound final : public AlertSound {
public:
    CanberraSound() = default;
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    // `name` is a sound theme event id ("message-new-instant").
    void play(const std::string& name) override;

private:
    std::mutex mutex_;
    ca_context* context_ = nullptr;
    bool failed_ = false; // no context could be made: play nothing from then on
    std::string lastFailure_; // the log line of the last sound, when it could not be played
};

} // namespace velotrine
