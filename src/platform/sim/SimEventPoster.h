// A simulated input device that records every event posted to it.
#pragma once

#include <mutex>
#include <variant>
#include <vector>

#include "platform/windows/EventPoster.h"

namespace velotrine {

class SimEventPoster final : public EventPoster {
public:
    using Event = std::variant<MouseEvent, KeyEvent>;

    void setTrusted(bool trusted);
    std::vector<Event> events() const;

    bool trusted() override;
    std::optional<std::string> whyNoInput() override { return std::nullopt; }
    bool post(const MouseEvent& event) override;
    bool post(const KeyEvent& event) override;
    void restoreKeyboard() override {}

private:
    mutable std::mutex mutex_;
    bool trusted_ = true;
    std::vector<Event> events_;
};

} // namespace velotrine
