// One step of the setup checklist as the owner sees it: its state, a sentence and maybe a button.
#pragma once

#include <optional>
#include <string>

#include "app/CheckState.h"
#include "app/Fix.h"

namespace velotrine {

struct ChecklistItem {
    int step = 0; // 1 to 6
    std::string title;
    CheckState state = CheckState::waiting;
    std::string detail;
    std::optional<Fix> fix; // nothing: no button
    std::optional<std::string> fixLabel;

    friend bool operator==(const ChecklistItem&, const ChecklistItem&) = default;
};

} // namespace velotrine
