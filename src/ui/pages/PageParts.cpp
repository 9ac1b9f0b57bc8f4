#include "ui/pages/PageParts.h"

#include <QVBoxLayout>

#include "ui/CheckRow.h"
#include "ui/FixButton.h"
#include "ui/OtherEngineNotice.h"
#include "ui/pages/WidgetSlot.h"

namespace velotrine::PageParts {

QString text(const std::string& text) { return QString::fromStdString(text); }

namespace {
std::optional<QString> detail(const CheckLine& line) {
    if (!line.detail) return std::nullopt;
    return text(*line.detail);
}
} // namespace

QWidget* rows(const QList<QWidget*>& rows, int spacing) {
    auto* column = new QWidget();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* row : rows) layout->addWidget(row);
    return column;
}

CheckRow* checkRow(const CheckLine& line) { return new CheckRow(line.state, text(line.title), detail(line)); }

void show(CheckRow& row, const CheckLine& line) { row.set(line.state, text(line.title), detail(line)); }

FixButton* fixButton(AppState& state, const FixAction& action) {
    return new FixButton(state, action.fix, text(action.label), action.primary);
}

void show(FixButton& button, const std::optional<FixAction>& action) {
    if (action) button.setFix(action->fix, text(action->label), action->primary);
    button.setVisible(action.has_value());
}

void showOtherEngine(WidgetSlot& slot, AppState& state, bool shown) {
    if (!shown) slot.clear();
    else if (!slot.held()) slot.hold(new OtherEngineNotice(state));
}

} // namespace velotrine::PageParts
