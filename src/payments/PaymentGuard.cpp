// The payment screen rules work on recognised texts and boxes only, with linear scans.
#include "payments/PaymentGuard.h"

#include <algorithm>
#include <cmath>

#include "payments/PaymentPatterns.h"
#include "payments/PaymentText.h"
#include "util/JsonFields.h"
#include "util/Numbers.h"

namespace velotrine::PaymentGuard {

namespace {

std::string joined(const std::vector<std::string>& texts) {
    std::string whole;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) whole += '\n';
        whole += texts[i];
    }
    return whole;
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

bool looksLikeButton(const std::string& label) {
    return PaymentText::characterCount(label) <= 40 && PaymentText::wordCount(label) <= 4 &&
           label.find("://") == std::string::npos && !has(webAddress(), label);
}

// Why pressing a control with this label would pay, on any screen.
std::optional<std::string> payingButton(const std::string& label) {
    if (label.empty() || !looksLikeButton(label)) return std::nullopt;
    if (has(strong(), label)) return "a payment button (" + inQuotes(label) + ")";
    if (has(priceOnly(), label)) return "a price button (" + inQuotes(label) + ")";
    return std::nullopt;
}

// A press where nobody knows the pointer is (a clicking nudge after a moving one) may land on any
// control of the screen.
std::optional<std::string> payingButtonAnywhere(const std::vector<Line>& lines) {
    for (const auto& line : lines) {
        if (auto button = payingButton(line.text)) return "an unknown spot on a screen with " + *button;
    }
    return std::nullopt;
}

std::optional<std::string> assessTap(std::optional<double> x, std::optional<double> y, const std::vector<Line>& lines,
                                     Size frame, bool screen, const std::string& suffix) {
    if ((!x || !y) && !screen) return payingButtonAnywhere(lines);
    std::string spot = label(x, y, lines, frame);
    bool button = !spot.empty() && looksLikeButton(spot);
    if (auto paying = payingButton(spot)) return paying;
    if (!screen) return std::nullopt;
    if (spot.empty()) return "an unlabelled spot on a payment screen" + suffix;
    if (!button) return std::nullopt;
    if (has(payment(), spot) || has(commit(), spot) || PaymentText::characterCount(spot) <= 2) {
        return inQuotes(spot) + " on a payment screen" + suffix;
    }
    return std::nullopt;
}

// The smallest line under the point, with a little padding; the first of equal ones.
const Line* lineAt(std::optional<double> x, std::optional<double> y, const std::vector<Line>& lines, Size frame) {
    if (!x || !y || !(frame.width > 0) || !(frame.height > 0)) return nullptr;
    double px = *x * frame.width;
    double py = *y * frame.height;
    double pad = std::max(0.02 * frame.width, 6.0);
    const Line* best = nullptr;
    for (const auto& line : lines) {
        bool under = line.x - pad <= px && px <= line.x + line.w + pad && line.y - pad <= py && py <= line.y + line.h + pad;
        if (under && (!best || line.w * line.h < best->w * best->h)) best = &line;
    }
    return best;
}

// iOS fires a control when a press is released inside it, however far the press slid meanwhile.
bool staysOnOneLine(const Action& swipe, const std::vector<Line>& lines, Size frame) {
    const Line* start = lineAt(swipe.x, swipe.y, lines, frame);
    return start && start == lineAt(swipe.x2, swipe.y2, lines, frame);
}

bool isShortSwipe(const Action& action) {
    if (!action.x || !action.x2) return false;
    double dy = action.y2.value_or(0) - action.y.value_or(0);
    return std::fabs(*action.x2 - *action.x) < 0.03 && std::fabs(dy) < 0.03;
}

} // namespace

std::string name(Kind kind) {
    switch (kind) {
    case Kind::tap: return "tap";
    case Kind::swipe: return "swipe";
    case Kind::enter: return "enter";
    case Kind::type: return "type";
    }
    return "tap";
}

std::optional<Kind> kindNamed(const std::string& text) {
    for (Kind kind : {Kind::tap, Kind::swipe, Kind::enter, Kind::type}) {
        if (name(kind) == text) return kind;
    }
    return std::nullopt;
}

std::vector<Line> lines(const std::vector<OCRLine>& records) {
    std::vector<Line> out;
    for (const auto& record : records) {
        std::string text = PaymentText::trimmed(JsonFields::string(record, "text").value_or(""));
        auto confidence = JsonFields::finiteNumber(record, "conf");
        if (confidence && *confidence <= 0.3) continue;
        if (text.empty()) continue;
        auto box = [&](const char* key) { return JsonFields::finiteNumber(record, key).value_or(0); };
        out.push_back({std::move(text), box("x"), box("y"), box("w"), box("h")});
    }
    return out;
}

std::vector<std::string> texts(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

bool paymentScreen(const std::vector<std::string>& texts) {
    std::string whole = joined(texts);
    if (has(sheet(), whole) || has(slide(), whole)) return true;
    if (has(passcode(), whole) && has(passcodeContext(), whole)) return true;
    if (!has(money(), whole)) return false;
    if (!has(moneyWords(), whole) && !has(iosMoneyWords(), whole)) return false;
    return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return PaymentText::characterCount(text) <= 32 && PaymentText::wordCount(text) <= 4 &&
               (has(commitButton(), text) || has(strong(), text));
    });
}

std::string label(std::optional<double> x, std::optional<double> y, const std::vector<Line>& lines, Size frame) {
    const Line* line = lineAt(x, y, lines, frame);
    return line ? line->text : "";
}

std::optional<std::string> assess(const std::vector<Line>& lines, Size frame, const Action& action) {
    std::vector<std::string> all = texts(lines);
    bool screen = paymentScreen(all);
    std::string whole = joined(all);
    std::optional<std::string> amount;
    if (auto found = first(money(), whole)) amount = std::string(Numbers::trimBlanks(*found));
    std::string suffix = amount ? " showing " + *amount : "";
    auto enter = [&]() -> std::optional<std::string> {
        if (screen) return "Enter on a payment screen" + suffix;
        return std::nullopt;
    };
    switch (action.kind) {
    case Kind::swipe: {
        if (isShortSwipe(action) || staysOnOneLine(action, lines, frame)) {
            return assessTap(action.x, action.y, lines, frame, screen, suffix);
        }
        auto control = first(slide(), whole);
        if (!control) return std::nullopt;
        return "a " + inQuotes(*control) + " control" + (amount ? " for " + *amount : "");
    }
    case Kind::type: {
        std::string typed = action.text.value_or("");
        if (typed.find_first_of("\n\r") != std::string::npos) return enter();
        if (screen && has(passcode(), whole) && PaymentText::hasNumeric(typed)) return "typing a passcode on a payment screen";
        return std::nullopt;
    }
    case Kind::enter: return enter();
    case Kind::tap: return assessTap(action.x, action.y, lines, frame, screen, suffix);
    }
    return std::nullopt;
}

} // namespace velotrine::PaymentGuard
