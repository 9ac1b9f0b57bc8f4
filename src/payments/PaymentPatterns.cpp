// The payment guard's regular expressions (ICU syntax), each compiled once and shared by all threads.
#include "payments/PaymentPatterns.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace velotrine::PaymentGuard {

namespace {

// The patterns are fixed texts: one that does not compile is a fault of this file, found at once.
const icu::RegexPattern* compile(const std::string& text, uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    icu::RegexPattern* pattern = icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(text), flags, where, status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "payment pattern does not compile (%s) at %d: %s\n", u_errorName(status), where.offset, text.c_str());
        std::abort();
    }
    return pattern;
}

constexpr uint32_t caseless = UREGEX_CASE_INSENSITIVE;

// Also the middle of priceOnly. In the digit run of its second half, \u00A0 is the no-break space
// that some apps put between thousands.
const char* const moneyText = R"((?:(?:â[\u0082‚][¬¹½©º´¦±]|Â[£¥]|[$€£¥₹₽₩₺₴₦₱]|\b(?:usd|eur|gbp|chf|sek|nok|dkk|pln|czk|huf|jpy|cny|inr|cad|aud|nzd|brl|mxn|zar|try)\b|\bkr\.?)\s?\d[\d.,]*)|(?:\d[\d.,\u00A0 ]*\s?(?:â[\u0082‚][¬¹½©º´¦±]|Â[£¥]|[$€£¥₹₽₩₺₴₦₱]|\b(?:usd|eur|gbp|chf|sek|nok|dkk|pln|czk|huf|jpy|cny|inr|cad|aud|nzd|brl|mxn|zar|try)\b|\bkr\.?)))";

// A commit verb followed by an amount ("Buy $4.99", "Upgrade for $4.99/month", "Donate – 25 €"):
// a payment button whatever the verb, where the verb alone ("Rent", "Upgrade") is none. Also the
// last alternative of strong.
std::string pricedCommitText() {
    return std::string(R"((?:pay|buy|1-tap\s+buy|purchase|(?:place\s+(?:your\s+)?)?order|check\s*out|subscribe|start\s+(?:free\s+)?trial|upgrade|rent|donate|tip|top\s*up|reload|send|transfer|confirm|complete|continue|approve|authori[sz]e)(?:\s+now)?(?:\s+for)?\W*(?:)") +
           moneyText + R"()(?:\s*/\s*\p{L}+|\s+(?:a|per)\s+\p{L}+)?)";
}

} // namespace

// Screen and control patterns.
const icu::RegexPattern& sheet() { static auto* p = compile(R"(\b(double[-\s]?(click|press)\s+(the\s+side\s+button\s+)?to\s+(pay|confirm|purchase|subscribe|buy)|confirm\s+with\s+(the\s+)?(side\s+button|face\s*id|touch\s*id|passcode|assistive\s*touch)|pay\s+with\s+(passcode|face\s*id|touch\s*id)|double[-\s]?click\s+(the\s+)?side\s+button)\b)", caseless); return *p; }
const icu::RegexPattern& slide() { static auto* p = compile(R"(\b(slide|swipe)\s+to\s+(pay|confirm|send|buy|order|transfer|approve|purchase)\b)", caseless); return *p; }
const icu::RegexPattern& passcode() { static auto* p = compile(R"(\b(passcode|password)\b)", caseless); return *p; }
const icu::RegexPattern& passcodeContext() { static auto* p = compile(R"(\b(apple\s+pay|purchase|payment|app\s+store|pay)\b)", caseless); return *p; }
const icu::RegexPattern& money() { static auto* p = compile(moneyText, caseless); return *p; }
const icu::RegexPattern& moneyWords() { static auto* p = compile(R"(\b(total|amount|subtotal|balance|payment|pay|price|charged?|card\s+ending|iban|recipient|beneficiary|order\s+summary|checkout|subscription|per\s+(month|year|week)|monthly|yearly|in-app|top\s*up|gift\s+card|wallet|transfer|send\s+money|fee)\b)", caseless); return *p; }
const icu::RegexPattern& iosMoneyWords() { static auto* p = compile(R"(\b(in-app\s+purchase|renews?|billed|shipping|delivery|tax|vat|order\s+total|you('|’)ll\s+be\s+charged|apple\s+(cash|pay|account)|sort\s+code|account\s+number|send|sending|to)\b)", caseless); return *p; }
const icu::RegexPattern& commitButton() { static auto* p = compile(R"(^\W*(confirm(\s+\w+)?|send(\s+(now|it|money|payment|\W.*))?|transfer(\s+now)?|authori[sz]e|approve|complete|(slide|swipe)\s+to\s+\w+)\W*$)", caseless); return *p; }
const icu::RegexPattern& strong() {
    static auto* p = compile(R"(^\W*(pay(\s+(now|with\b.*)|\s*[^\sa-z].*)?|buy(\s+now)?|1-tap\s+buy|purchase(\s+(now|for\b.*|[^\sa-z].*))?|place\s+(your\s+)?order|complete\s+(purchase|order|payment)|confirm\s+(and\s+pay|payment|purchase|order|transfer|subscription)|subscribe(\s+(now|for\b.*|[^\sa-z].*))?|send\s+(money|payment)|check\s*out|top\s*up|donate|)" +
                                 pricedCommitText() + R"()\W*$)",
                             caseless);
    return *p;
}
const icu::RegexPattern& payment() { static auto* p = compile(R"(\b(pay(\s+now)?|buy(\s+now)?|1-tap\s+buy|purchase|place\s+(your\s+)?order|check\s*out|complete\s+(purchase|order|payment)|confirm\s+(and\s+pay|payment|purchase|order|transfer)|subscribe|start\s+(free\s+)?trial|donate|send\s+money|transfer|tip|top\s*up|add\s+(money|funds|balance)|reload|withdraw)\b)", caseless); return *p; }
const icu::RegexPattern& commit() { static auto* p = compile(R"(^\W*(confirm|continue|ok(ay)?|done|next|send|submit|proceed|approve|accept|agree|yes|finish|complete|place|authori[sz]e|verify|redeem|apply|swipe|slide)\b)", caseless); return *p; }
const icu::RegexPattern& priceOnly() {
    static auto* p = compile(std::string(R"(^\W*(?:)") + moneyText + R"()\W*$)", caseless);
    return *p;
}
const icu::RegexPattern& webAddress() { static auto* p = compile(R"(^\S+\.\S+/)", caseless); return *p; }

// Payee patterns. Only the IBAN pattern minds letter case: IBANs are written in capitals.
const icu::RegexPattern& payeeInline() { static auto* p = compile(R"(^\W*(?:recipient|payee|beneficiary|merchant|account\s+name)\s*[:\-–]\s*(.+)$)", caseless); return *p; }
const icu::RegexPattern& payeeLabel() { static auto* p = compile(R"(^\W*(recipient|payee|beneficiary|pay\s+to|send\s+to|paying|sending\s+to|to|merchant|account\s+name|name)\W*$)", caseless); return *p; }
const icu::RegexPattern& payeePay() { static auto* p = compile(R"(^\W*pay\s+(?!with\b|now\b|by\b|in\b|for\b|using\b)([\p{L}][\p{L}\p{N}.&'’ -]{1,40})$)", caseless); return *p; }
const icu::RegexPattern& moneyLine() { static auto* p = compile(R"(^\W*(send|pay|paying|sending|transfer|to)\b)", caseless); return *p; }
const icu::RegexPattern& payeeTo() { static auto* p = compile(R"((?:\bpaying\s+|\bto\s+)([\p{L}][\p{L}\p{N}.&'’ -]{1,48}))", caseless); return *p; }
const icu::RegexPattern& payeeCut() { static auto* p = compile(R"(\s+(?:for|on|from|via|with|at|by)\s+|\s+[·•|(])", caseless); return *p; }
const icu::RegexPattern& notPayee() { static auto* p = compile(R"(^(the|a|an|your|my|this|pay|send|confirm|continue|money|now|passcode|side button|face id|touch id)$)", caseless); return *p; }
const icu::RegexPattern& iban() { static auto* p = compile(R"(\b[A-Z]{2}\d{2}(?:\s?[A-Z0-9]{4}){2,7}(?:\s?[A-Z0-9]{1,4})?\b)", 0); return *p; }
const icu::RegexPattern& card() { static auto* p = compile(R"(\b(?:card|account)\s+ending\s+(?:in\s+)?\W*(\d{4})\b)", caseless); return *p; }

// A run of white space, no-break spaces and narrow no-break spaces, which normalising makes one space.
const icu::RegexPattern& blanks() { static auto* p = compile(R"([\s\u00A0\u202F]+)", 0); return *p; }

namespace {

struct Search {
    icu::UnicodeString text;
    std::unique_ptr<icu::RegexMatcher> matcher;
    Search(const icu::RegexPattern& pattern, const std::string& utf8) : text(icu::UnicodeString::fromUTF8(utf8)) {
        UErrorCode status = U_ZERO_ERROR;
        matcher.reset(pattern.matcher(text, status));
        if (U_FAILURE(status)) matcher.reset();
    }
    bool next() { return matcher && matcher->find(); }
    // The current match's group as UTF-8; nothing when the group took no part.
    std::optional<std::string> group(int number) const {
        UErrorCode status = U_ZERO_ERROR;
        int32_t start = matcher->start(number, status);
        int32_t end = matcher->end(number, status);
        if (U_FAILURE(status) || start < 0) return std::nullopt;
        std::string out;
        text.tempSubStringBetween(start, end).toUTF8String(out);
        return out;
    }
};

} // namespace

bool has(const icu::RegexPattern& pattern, const std::string& text) {
    return Search(pattern, text).next();
}

std::optional<std::string> first(const icu::RegexPattern& pattern, const std::string& text) {
    Search search(pattern, text);
    if (!search.next()) return std::nullopt;
    return search.group(0);
}

std::vector<std::string> all(const icu::RegexPattern& pattern, const std::string& text, int group) {
    std::vector<std::string> out;
    Search search(pattern, text);
    while (search.next()) {
        if (auto found = search.group(group)) out.push_back(std::move(*found));
    }
    return out;
}

std::string beforeFirst(const icu::RegexPattern& pattern, const std::string& text) {
    Search search(pattern, text);
    if (!search.next()) return text;
    UErrorCode status = U_ZERO_ERROR;
    int32_t start = search.matcher->start(status);
    std::string out;
    search.text.tempSubStringBetween(0, start).toUTF8String(out);
    return out;
}

} // namespace velotrine::PaymentGuard
