// The setup pictures, in the order they are drawn: each one's file name, page and faked state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "selfcheck/DemoPhonePicture.h"

namespace velotrine {

struct Shot {
    std::string name; // the file name without ".png"
    int step;         // the page shown: 0 the overview, 1 to 6 the steps
    std::function<std::unique_ptr<AppState>()> make; // a new faked state on each call
};

namespace Shots {

// The 23 shots. The test pages' faked runs show `picture`.
std::vector<Shot> all(const DemoPhonePicture& picture);

} // namespace Shots

} // namespace velotrine
