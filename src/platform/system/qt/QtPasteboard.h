// The desktop clipboard through Qt; the graphical app installs it at start-up.
#pragma once

#include "platform/system/Pasteboard.h"

namespace velotrine {

class QtPasteboard final : public Pasteboard {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
};

} // namespace velotrine
