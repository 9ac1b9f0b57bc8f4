// What the setup pages share to show their models: texts, status lines and fix buttons, in place.
#pragma once

#include <optional>
#include <string>

#include <QHBoxLayout>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include <QString>

#include "ui/pages/CheckLine.h"
#include "ui/pages/FixAction.h"

namespace velotrine {

class AnyButtonStyle;
class AppState;
class CheckRow;
class FixButton;
class StyledButton;
class WidgetSlot;

namespace PageParts {

QString text(const std::string& text);

// A column layout of `owner`, `spacing` apart, without margins of its own.
QVBoxLayout* column(QWidget* owner, int spacing);
// The rows, top to bottom, `spacing` apart, in a widget of their own (a card's content).
QWidget* rows(const QList<QWidget*>& rows, int spacing);
// The buttons in a row, `spacing` apart, centred on the row, from the leading edge.
QHBoxLayout* buttonRow(const QList<QWidget*>& buttons, int spacing);
// `widget` centred in a frame `width` wide.
QWidget* framed(QWidget* widget, int width);
// A widget holding `widget` below a margin, so that hiding it hides the margin too.
QWidget* belowMargin(QWidget* widget, int margin);

// A new row showing `line`.
CheckRow* checkRow(const CheckLine& line);
void show(CheckRow& row, const CheckLine& line);

// A new button for `action`.
FixButton* fixButton(AppState& state, const FixAction& action);
// The button runs `action`; without one it hides.
void show(FixButton& button, const std::optional<FixAction>& action);

// The button shows `label` in `style`, enabled or not, changed in place.
void show(StyledButton& button, const QString& label, const AnyButtonStyle& style, bool enabled);

// The other-engine notice in `slot` while `shown`; made anew each time it comes back, so its
// note starts empty.
void showOtherEngine(WidgetSlot& slot, AppState& state, bool shown);

} // namespace PageParts
} // namespace velotrine
