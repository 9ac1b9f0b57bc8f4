// The payment guard's regular expressions and the three ways it searches text with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <unicode/regex.h>

namespace velotrine::PaymentGuard {

// Screens and controls (all case-insensitive).
const icu::RegexPattern& sheet();           // the system payment sheet's instruction text
const icu::RegexPattern& slide();           // a slide-to-pay control
const icu::RegexPattern& passcode();        // a passcode or password prompt ...
const icu::RegexPattern& passcodeContext(); // ... and its payment context
const icu::RegexPattern& money();           // an amount with a currency sign, code or "kr"
const icu::RegexPattern& moneyWords();      // words that put an amount into a payment
const icu::RegexPattern& iosMoneyWords();
const icu::RegexPattern& commitButton();    // a whole text that is a commit button
const icu::RegexPattern& strong();          // a whole text that is unmistakably a payment button
const icu::RegexPattern& payment();         // a payment verb anywhere in a label
const icu::RegexPattern& commit();          // a label starting with a generic confirming word
const icu::RegexPattern& priceOnly();       // a label that is nothing but an amount
const icu::RegexPattern& webAddress();      // the start of a web address without a scheme

// Payees (case-insensitive but for the IBAN).
const icu::RegexPattern& payeeInline(); // "Recipient: name", the name in group 1
const icu::RegexPattern& payeeLabel();  // a line that is only a payee field label
const icu::RegexPattern& payeePay();    // "Pay name", the name in group 1
const icu::RegexPattern& moneyLine();   // a line starting with a sending verb or "to"
const icu::RegexPattern& payeeTo();     // "to name" or "paying name", the name in group 1
const icu::RegexPattern& payeeCut();    // where such a name ends
const icu::RegexPattern& notPayee();    // words that are never a payee
const icu::RegexPattern& iban();
const icu::RegexPattern& card();        // "card ending in 1234", the digits in group 1
const icu::RegexPattern& blanks();     // a run of white space of any width

// A search over the whole text finds a match.
bool has(const icu::RegexPattern& pattern, const std::string& text);
// The whole text of the first match.
std::optional<std::string> first(const icu::RegexPattern& pattern, const std::string& text);
// The text of `group` in every match, in order; matches the group took no part in are skipped.
std::vector<std::string> all(const icu::RegexPattern& pattern, const std::string& text, int group = 0);
// The text before the first match, or the whole text when there is none.
std::string beforeFirst(const icu::RegexPattern& pattern, const std::string& text);

} // namespace velotrine::PaymentGuard
