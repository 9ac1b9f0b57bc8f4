// What the setup pages share to show their models: texts, status lines and fix buttons, in place.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "ui/pages/CheckLine.h"
#include "ui/pages/FixAction.h"

namespace velotrine {

class AppState;
class CheckRow;
class FixButton;

namespace PageParts {

QString text(const std::string& text);

// A new row showing `line`.
CheckRow* checkRow(const CheckLine& line);
void show(CheckRow& row, const CheckLine& line);

// A new button for `action`.
FixButton* fixButton(AppState& state, const FixAction& action);
// The button runs `action`; without one it hides.
void show(FixButton& button, const std::optional<FixAction>& action);

} // namespace PageParts
} // namespace velotrine
