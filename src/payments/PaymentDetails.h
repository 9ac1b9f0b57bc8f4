// What a payment screen shows: its amounts and payees, a summary and title for the owner, and a key to tell payments apart.
#pragma once

#include <string>
#include <vector>

namespace velotrine::PaymentGuard {

struct Details {
    std::vector<std::string> amounts; // normalised, each once, in order of appearance
    std::vector<std::string> payees;  // names, IBANs, card endings; each once regardless of case
    std::string key;                  // "a=" + amounts' key + ";p=" + payees' key
    std::string summary;              // one line, such as an amount and a payee
    std::string title;                // the question put to the owner
    bool operator==(const Details&) const = default;
};

// The details of one screen from its line texts, in order.
Details details(const std::vector<std::string>& texts);

// A text with misread currency signs repaired, runs of white space made one space, blanks
// trimmed and trailing punctuation (". , : ; ? !") removed.
std::string norm(const std::string& text);

} // namespace velotrine::PaymentGuard
