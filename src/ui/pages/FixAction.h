// A button of a setup page that runs one of the state's fixes: the fix, its label and its style.
#pragma once

#include <string>

#include "app/Fix.h"

namespace velotrine {

struct FixAction {
    Fix fix;
    std::string label;
    bool primary = true; // else the secondary style

    friend bool operator==(const FixAction&, const FixAction&) = default;
};

} // namespace velotrine
