#include "ui/pages/PageParts.h"

#include "ui/components/CheckRow.h"
#include "ui/design/AnyButtonStyle.h"
#include "ui/components/FixButton.h"
#include "ui/components/OtherEngineNotice.h"
#include "ui/components/StyledButton.h"
#include "ui/pages/WidgetSlot.h"

namespace velotrine::PageParts {

QString text(const std::string& text) { return QString::fromStdString(text); }

namespace {
std::optional<QString> detail(const CheckLine& line) {
    if (!line.detail) return std::nullopt;
    return text(*line.detail);
}
} // namespace

QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* rows(const QList<QWidget*>& rows, int spacing) {
    auto* holder = new QWidget();
    QVBoxLayout* layout = column(holder, spacing);
    for (QWidget* row : rows) layout->addWidget(row);
    return holder;
}

QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* button : buttons) row->addWidget(button, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return row;
}

QWidget* framed(QWidget* widget, int width) {
    auto* frame = new QWidget();
    frame->setFixedWidth(width);
    column(frame, 0)->addWidget(widget, 0, Qt::AlignCenter);
    return frame;
}

QWidget* belowMargin(QWidget* widget, int margin) {
    auto* holder = new QWidget();
    column(holder, 0)->addWidget(widget);
    holder->layout()->setContentsMargins(0, margin, 0, 0);
    return holder;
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

void show(StyledButton& button, const QString& label, const AnyButtonStyle& style, bool enabled) {
    if (button.text() != label) button.setText(label);
    button.setButtonStyle(style);
    button.setEnabled(enabled);
}

void showOtherEngine(WidgetSlot& slot, AppState& state, bool shown) {
    if (!shown) slot.clear();
    else if (!slot.held()) slot.hold(new OtherEngineNotice(state));
}

} // namespace velotrine::PageParts
