// The three button styles of the setup window and the approval panel.
#pragma once

#include "ui/design/AnyButtonStyle.h"
#include "ui/design/ButtonLook.h"

namespace velotrine {

// White on the accent. `enabled` only picks the fill (the faint one when false); whether the
// button can be clicked is the widget's own enabled state, which dims it.
struct PrimaryButton {
    bool enabled = true;
    ButtonLook look() const;
};

// Ink on white with a thin border.
struct SecondaryButton {
    ButtonLook look() const;
};

// Accent text alone; never dimmed when disabled.
struct LinkButton {
    ButtonLook look() const;
};

// The primary style when `primary`, else the secondary one: the choice a button makes at run time.
AnyButtonStyle primaryOrSecondary(bool primary);

} // namespace velotrine
