// The numbers of the three button styles.
#include "ui/design/ButtonStyles.h"

#include "ui/design/Brand.h"

namespace velotrine {

ButtonLook PrimaryButton::look() const {
    return {Brand::sans(14, QFont::DemiBold), Brand::white, QMarginsF(18, 9, 18, 9), enabled ? Brand::ultramarine : Brand::faint,
            std::nullopt, 10, 0.85, true};
}

ButtonLook SecondaryButton::look() const {
    return {Brand::sans(14, QFont::DemiBold), Brand::ink, QMarginsF(16, 8, 16, 8), Brand::white, Brand::line, 10, 0.75, true};
}

ButtonLook LinkButton::look() const {
    return {Brand::sans(13, QFont::DemiBold), Brand::ultramarine, QMarginsF(), std::nullopt, std::nullopt, 0, 0.6, false};
}

AnyButtonStyle primaryOrSecondary(bool primary) {
    if (primary) return PrimaryButton{};
    return SecondaryButton{};
}

} // namespace velotrine
