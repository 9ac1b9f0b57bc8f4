// Any of the button styles as one type, for a button whose style is chosen while the program runs.
#pragma once

#include <functional>
#include <utility>

#include "ui/design/ButtonLook.h"

namespace velotrine {

class AnyButtonStyle {
public:
    // Keeps `style` and asks it for its look whenever the button is drawn.
    template <typename Style>
    AnyButtonStyle(Style style) : make_([style = std::move(style)] { return style.look(); }) {}

    ButtonLook look() const { return make_(); }

private:
    std::function<ButtonLook()> make_;
};

} // namespace velotrine
