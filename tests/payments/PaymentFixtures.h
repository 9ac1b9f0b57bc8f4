// Recognised screens shared by the payment tests: a bank transfer, a shopping list and single buttons, on a 1170 x 2532 frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "payments/PaymentGuard.h"
#include "payments/PaymentText.h"

namespace velotrine::PaymentFixtures {

inline const PaymentGuard::Size frame{1170, 2532};

// A line at x 80, 24 pixels wide per character, 50 high.
inline PaymentGuard::Line line(const std::string& text, double y) {
    return {text, 80, y, 24.0 * static_cast<double>(PaymentText::characterCount(text)), 50};
}

inline std::vector<PaymentGuard::Line> screen(const std::vector<std::pair<std::string, double>>& rows) {
    std::vector<PaymentGuard::Line> out;
    for (const auto& [text, y] : rows) out.push_back(line(text, y));
    return out;
}

inline std::vector<PaymentGuard::Line> transfer(const std::string& amount = "€25.00") {
    return screen({{"Review transfer", 260}, {"To", 460}, {"Dana Reed", 520}, {"Amount", 720}, {amount, 780},
                   {"Fee €0.00", 880}, {"Confirm", 2250}});
}
inline std::vector<PaymentGuard::Line> shoppingList() {
    return screen({{"Groceries", 240}, {"Milk €1.20", 400}, {"Pay rent", 600}, {"Total €3.70", 860}});
}

inline PaymentGuard::Action action(PaymentGuard::Kind kind) {
    PaymentGuard::Action made;
    made.kind = kind;
    return made;
}
inline PaymentGuard::Action tapAt(double x, double y) {
    PaymentGuard::Action tap = action(PaymentGuard::Kind::tap);
    tap.x = x;
    tap.y = y;
    return tap;
}
// A tap on the centre of a line.
inline PaymentGuard::Action tapOn(const PaymentGuard::Line& target) {
    return tapAt((target.x + target.w / 2) / frame.width, (target.y + target.h / 2) / frame.height);
}
inline PaymentGuard::Action typing(const std::string& text) {
    PaymentGuard::Action type = action(PaymentGuard::Kind::type);
    type.text = text;
    return type;
}

} // namespace velotrine::PaymentFixtures
