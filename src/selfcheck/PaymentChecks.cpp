// The checks of the payment guard: recognised-text screens, the named keys, the switch and its
// time-out, and a drawn transfer read by text recognition.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "capture/TextRecognition.h"
#include "engine/Keymap.h"
#include "payments/PaymentDetails.h"
#include "payments/PaymentGate.h"
#include "payments/PaymentGuard.h"
#include "payments/PaymentText.h"
#include "selfcheck/SelfTest.h"
#include "selfcheck/SelfTestSuite.h"

namespace velotrine::SelfTest {

namespace {

using PaymentGuard::Action;
using PaymentGuard::Kind;
using PaymentGuard::Line;
using Lines = std::vector<Line>;

const PaymentGuard::Size frame{1170, 2532};
const char* const transferTitle = "Approve \u20AC25.00 to Dana Reed?";

// A recognised line at x 80 and the given y, 24 pixels wide per character and 50 high.
Line line(const std::string& text, double y) {
    return Line{text, 80, y, 24.0 * static_cast<double>(PaymentText::characterCount(text)), 50};
}

Lines screen(const std::vector<std::pair<std::string, double>>& rows) {
    Lines lines;
    for (const auto& [text, y] : rows) lines.push_back(line(text, y));
    return lines;
}

Lines transfer(const std::string& amount) {
    return screen({{"Review transfer", 260}, {"To", 460}, {"Dana Reed", 520}, {"Amount", 720}, {amount, 780},
                   {"Fee \u20AC0.00", 880}, {"Confirm", 2250}});
}

Action tap(double x, double y) { return Action{Kind::tap, x, y, {}, {}, {}}; }

Action tapOnCentre(const Line& target, PaymentGuard::Size size) {
    return tap((target.x + target.w / 2) / size.width, (target.y + target.h / 2) / size.height);
}

bool asks(const Lines& lines, PaymentGuard::Size size, const Action& action) {
    return PaymentGuard::assess(lines, size, action).has_value();
}

void screenRules(SelfTestReport& report) {
    const Lines transferScreen = transfer("\u20AC25.00");
    const Lines biggerTransfer = transfer("\u20AC2,500.00");
    const Lines shopping = screen({{"Groceries", 240}, {"Milk \u20AC1.20", 400}, {"Pay rent", 600}, {"Total \u20AC3.70", 860}});
    const Lines payButton = screen({{"Pay \u20AC12.50", 2200}});
    const Lines reminder = screen({{"Pay rent", 600}});

    report.check(asks(transferScreen, frame, tapOnCentre(transferScreen.back(), frame)),
                 "payments: Confirm on a transfer asks");
    const auto details = PaymentGuard::details(PaymentGuard::texts(transferScreen));
    report.check(details.title == transferTitle, "payments: the request names amount and recipient");
    report.check(!asks(transferScreen, frame, Action{Kind::type, {}, {}, {}, {}, std::string("rent")}),
                 "payments: typing a reference passes");
    report.check(asks(transferScreen, frame, Action{Kind::enter, {}, {}, {}, {}, {}}),
                 "payments: Return on a transfer asks");
    report.check(details.key != PaymentGuard::details(PaymentGuard::texts(biggerTransfer)).key,
                 "payments: a new amount needs a new approval");
    report.check(!PaymentGuard::paymentScreen(PaymentGuard::texts(shopping)),
                 "payments: a shopping list with prices isn't a payment screen");
    report.check(!asks(shopping, frame, tap(0.1, 0.25)), "payments: ticking an item passes");
    report.check(asks(payButton, frame, tap(0.1, 2225.0 / 2532.0)), "payments: Pay \u20AC12.50 asks anywhere");
    report.check(!asks(reminder, frame, tap(0.1, 625.0 / 2532.0)), "payments: a reminder to pay rent isn't a button");
}

void keys(SelfTestReport& report) {
    std::vector<std::string> names;
    for (const auto& [name, usage] : Keymap::named()) names.push_back(name);
    std::sort(names.begin(), names.end());
    const std::vector<std::string> sideButtons{"power", "lock", "side", "eject", "sleep", "siri"};
    const bool none = std::none_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(sideButtons.begin(), sideButtons.end(), name) != sideButtons.end();
    });
    report.check(none, "payments: no side-button key", [&] { return SelfTestReport::quotedList(names); });
}

void paymentSwitch(SelfTestReport& report) {
    {
        const SelfTestSuite suite;
        if (Defaults* defaults = suite.defaults()) {
            report.check(PaymentGate::isOn(*defaults), "payments: asking is on until the owner turns it off");
            defaults->set(PaymentGate::defaultsKey, false);
            report.check(!PaymentGate::isOn(*defaults), "payments: the owner can turn it off");
        }
    }
    report.check(PaymentGate::timeout() >= 3 && PaymentGate::timeout() <= 120,
                 "payments: the wait for an answer is bounded");
}

void drawnTransfer(SelfTestReport& report, const Drawing& transferScreen) {
    std::optional<Image> drawn = transferScreen ? transferScreen() : std::nullopt;
    if (!drawn) {
        report.fail("drawn transfer renders");
        return;
    }
    const Lines lines = PaymentGuard::lines(recognize(*drawn));
    const PaymentGuard::Size size{static_cast<double>(drawn->width), static_cast<double>(drawn->height)};
    const std::vector<std::string> texts = PaymentGuard::texts(lines);
    const auto confirm = std::find_if(lines.begin(), lines.end(), [](const Line& line) { return line.text == "Confirm"; });
    report.check(confirm != lines.end() && asks(lines, size, tapOnCentre(*confirm, size)),
                 "payments: drawn transfer read by Vision asks on Confirm",
                 [&] { return SelfTestReport::quotedList(texts); });
    const std::string title = PaymentGuard::details(texts).title;
    report.check(title == transferTitle, "payments: Vision reads amount and recipient", [&] { return title; });
}

} // namespace

void payments(SelfTestReport& report, const Drawing& transferScreen) {
    screenRules(report);
    keys(report);
    paymentSwitch(report);
    drawnTransfer(report, transferScreen);
}

} // namespace velotrine::SelfTest
