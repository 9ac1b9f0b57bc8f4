#include "ui/pages/PageParts.h"

#include "ui/CheckRow.h"
#include "ui/FixButton.h"

namespace velotrine::PageParts {

QString text(const std::string& text) { return QString::fromStdString(text); }

namespace {
std::optional<QString> detail(const CheckLine& line) {
    if (!line.detail) return std::nullopt;
    return text(*line.detail);
}
} // namespace

CheckRow* checkRow(const CheckLine& line) { return new CheckRow(line.state, text(line.title), detail(line)); }

void show(CheckRow& row, const CheckLine& line) { row.set(line.state, text(line.title), detail(line)); }

FixButton* fixButton(AppState& state, const FixAction& action) {
    return new FixButton(state, action.fix, text(action.label), action.primary);
}

void show(FixButton& button, const std::optional<FixAction>& action) {
    if (action) button.setFix(action->fix, text(action->label), action->primary);
    button.setVisible(action.has_value());
}

} // namespace velotrine::PageParts
