// The owner at the keyboard and the pointer, against a question (the approval panel, the pairing
// question) shown on the private X server.
#pragma once

#include <functional>

#include <QWidget>

namespace velotrine::testing {

// Once the window has the focus: Return, Enter and Space on every widget a Tab round reaches,
// before the question arms and again once it has, then Escape. The yes must never get the focus.
// `armed` says whether the yes can be clicked yet.
void everyKeyOnEveryFocus(QWidget& window, QWidget& yes, const std::function<bool()>& armed);

// A click on the yes at once, which must do nothing, and another once the question has armed.
void clickBeforeAndAfterArming(QWidget& window, QWidget& yes, const std::function<bool()>& armed);

} // namespace velotrine::testing
