// A clipboard that lives in this process: for tools without a display and for tests.
#pragma once

#include <mutex>

#include "platform/system/Pasteboard.h"

namespace velotrine {

class MemoryPasteboard final : public Pasteboard {
public:
    void setText(const std::string& text) override {
        std::lock_guard lock(mutex_);
        text_ = text;
    }
    std::string text() const override {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

} // namespace velotrine
