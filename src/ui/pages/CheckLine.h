// One status line of a setup page as the page's model gives it: the mark, the title and maybe a detail.
#pragma once

#include <optional>
#include <string>

#include "app/CheckState.h"

namespace velotrine {

struct CheckLine {
    CheckState state = CheckState::waiting;
    std::string title;
    std::optional<std::string> detail{}; // nothing: the title alone

    friend bool operator==(const CheckLine&, const CheckLine&) = default;
};

} // namespace velotrine
