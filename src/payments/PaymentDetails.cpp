// Amounts and payees are read line by line; the key compares them as sets, ignoring order, case and blanks.
#include "payments/PaymentDetails.h"

#include <algorithm>

#include "payments/PaymentPatterns.h"
#include "payments/PaymentText.h"
#include "util/Numbers.h"
#include "util/Utf8.h"

namespace velotrine::PaymentGuard {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A sign's UTF-8 bytes read as Windows-1252 or Latin-1 text: "â", then "‚" or U+0082, then this.
struct Repair {
    const char* following;
    const char* sign;
};
constexpr Repair repairs[] = {
    {"¬", "€"}, {"¹", "₹"}, {"½", "₽"}, {"©", "₩"}, {"º", "₺"}, {"´", "₴"}, {"¦", "₦"}, {"±", "₱"},
};

void repairSigns(std::string& text) {
    if (text.find("â") == std::string::npos && text.find("Â") == std::string::npos) return;
    replaceAll(text, "Â£", "£");
    replaceAll(text, "Â¥", "¥");
    for (const auto& repair : repairs) {
        replaceAll(text, std::string("â‚") + repair.following, repair.sign);
        replaceAll(text, std::string("â\u0082") + repair.following, repair.sign);
    }
}

std::string collapseBlanks(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(blanks().matcher(unicode, status));
    if (U_FAILURE(status)) return text;
    icu::UnicodeString replaced = matcher->replaceAll(icu::UnicodeString(u" "), status);
    if (U_FAILURE(status)) return text;
    std::string out;
    replaced.toUTF8String(out);
    return out;
}

std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The sorted set of a list's texts, without blanks and lower-cased, joined with "|".
std::string keyOf(const std::vector<std::string>& texts) {
    std::vector<std::string> keys;
    for (const auto& text : texts) keys.push_back(Utf8::lowercased(PaymentText::withoutWhiteSpace(text)));
    std::sort(keys.begin(), keys.end()); // byte order of UTF-8 is code-point order
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::string key;
    for (std::size_t i = 0; i < keys.size(); ++i) key += (i ? "|" : "") + keys[i];
    return key;
}

std::string joined(const std::vector<std::string>& texts, std::size_t limit, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size() && i < limit; ++i) out += (i ? separator : "") + texts[i];
    return out;
}

std::vector<std::string> amountsIn(const std::vector<std::string>& lines) {
    std::vector<std::string> amounts;
    for (const auto& line : lines) {
        for (const auto& match : all(money(), line)) {
            std::string amount = norm(match);
            if (!PaymentText::hasNumeric(amount)) continue;
            std::string comparable = Utf8::lowercased(withoutSpaces(amount));
            bool known = std::any_of(amounts.begin(), amounts.end(), [&](const std::string& other) {
                return Utf8::lowercased(withoutSpaces(other)) == comparable;
            });
            if (!known) amounts.push_back(std::move(amount));
        }
    }
    return amounts;
}

class Payees {
public:
    void add(const std::string& candidate) {
        if (candidate.empty()) return;
        std::string lowered = Utf8::lowercased(candidate);
        bool known = std::any_of(list.begin(), list.end(), [&](const std::string& payee) { return Utf8::lowercased(payee) == lowered; });
        if (!known) list.push_back(candidate);
    }
    std::vector<std::string> list;
};

bool isNamePart(const std::string& text) { return !has(money(), text) && !has(notPayee(), text); }

void readPayees(const std::vector<std::string>& lines, std::size_t i, Payees& payees) {
    const std::string& line = lines[i];
    auto inlined = all(payeeInline(), line, 1);
    if (!inlined.empty()) payees.add(PaymentText::firstCharacters(norm(inlined.front()), 48));
    if (has(payeeLabel(), line) && i + 1 < lines.size()) {
        const std::string& next = lines[i + 1];
        std::size_t length = PaymentText::characterCount(next);
        if (length >= 2 && length <= 60 && !has(money(), next)) payees.add(PaymentText::firstCharacters(next, 48));
    }
    auto named = all(payeePay(), line, 1);
    if (!named.empty() && isNamePart(std::string(Numbers::trimBlanks(named.front())))) payees.add(norm(named.front()));
    if (has(money(), line) || has(moneyLine(), line)) {
        for (const auto& name : all(payeeTo(), line, 1)) {
            std::string payee = norm(beforeFirst(payeeCut(), name));
            if (PaymentText::characterCount(payee) >= 2 && isNamePart(payee)) payees.add(payee);
        }
    }
    for (const auto& account : all(iban(), line)) payees.add(withoutSpaces(account));
    for (const auto& digits : all(card(), line, 1)) payees.add("card ending " + digits);
}

bool hasNonZeroDigit(const std::string& amount) { return amount.find_first_of("123456789") != std::string::npos; }

} // namespace

std::string norm(const std::string& text) {
    std::string out = text;
    repairSigns(out);
    out = std::string(Numbers::trimBlanks(collapseBlanks(out)));
    while (!out.empty() && std::string_view(".,:;?!").find(out.back()) != std::string_view::npos) out.pop_back();
    return out;
}

Details details(const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    for (const auto& text : texts) {
        std::string line = norm(text);
        if (!line.empty()) lines.push_back(std::move(line));
    }
    Details result;
    result.amounts = amountsIn(lines);
    Payees payees;
    for (std::size_t i = 0; i < lines.size(); ++i) readPayees(lines, i, payees);
    result.payees = std::move(payees.list);

    std::vector<std::string> nonZero, others;
    for (const auto& amount : result.amounts) (hasNonZeroDigit(amount) ? nonZero : others).push_back(amount);
    std::optional<std::string> primary;
    if (!nonZero.empty()) primary = nonZero.front();
    else if (!result.amounts.empty()) primary = result.amounts.front();
    std::optional<std::string> payee;
    if (!result.payees.empty()) payee = result.payees.front();

    if (nonZero.size() > 1) {
        result.summary = joined(nonZero, 4, ", ") + (payee ? " (to " + *payee + "?)" : "");
        result.title = "Approve a payment? Screen shows " + joined(nonZero, 3, " and ");
    } else {
        if (primary && payee) result.summary = *primary + " to " + *payee;
        else if (primary) result.summary = *primary;
        else if (payee) result.summary = "to " + *payee;
        else result.summary = "no amount shown";
        if (!others.empty()) result.summary += " (also on screen: " + joined(others, 3, ", ") + ")";
        if (primary && payee) result.title = "Approve " + *primary + " to " + *payee + "?";
        else if (primary) result.title = "Approve a payment of " + *primary + "?";
        else result.title = "Approve a payment?";
    }
    result.key = "a=" + keyOf(result.amounts) + ";p=" + keyOf(result.payees);
    return result;
}

} // namespace velotrine::PaymentGuard
