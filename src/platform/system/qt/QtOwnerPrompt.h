// The owner's questions as Qt message boxes; the graphical app installs it once its application object exists.
#pragma once

#include "platform/system/OwnerPrompt.h"

namespace velotrine {

class QtOwnerPrompt final : public OwnerPrompt {
public:
    // Main thread only, with a QApplication running; otherwise nobody is asked.
    std::optional<int> ask(const Question& question) override;
};

} // namespace velotrine
