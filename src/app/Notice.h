// The one current problem the owner should know about: a title, a sentence and maybe a button.
#pragma once

#include <optional>
#include <string>

#include "app/Fix.h"

namespace velotrine {

struct Notice {
    Notice(std::string title, std::string detail, std::optional<Fix> fix = std::nullopt,
           std::optional<std::string> fixLabel = std::nullopt)
        : title(std::move(title)), detail(std::move(detail)), fix(fix), fixLabel(std::move(fixLabel)) {}

    std::string title;
    std::string detail;
    std::optional<Fix> fix; // nothing: no button
    std::optional<std::string> fixLabel;

    friend bool operator==(const Notice&, const Notice&) = default;
};

} // namespace velotrine
