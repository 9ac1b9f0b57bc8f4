// Text measures of the payment guard: user-perceived characters, words, white space and digits, by Unicode's rules.
#pragma once

#include <cstddef>
#include <string>

namespace velotrine::PaymentText {

// The number of user-perceived characters ("€" and "e" + a combining accent count one each).
std::size_t characterCount(const std::string& text);
// The first `count` user-perceived characters.
std::string firstCharacters(const std::string& text, std::size_t count);
// The number of maximal runs of characters that are not white space.
std::size_t wordCount(const std::string& text);
// Without white space and line breaks at both ends.
std::string trimmed(const std::string& text);
// Every white-space character removed (no-break spaces included).
std::string withoutWhiteSpace(const std::string& text);
// Holds a character that Unicode counts as numeric (digits of any script, "½", "Ⅳ", ...).
bool hasNumeric(const std::string& text);

} // namespace velotrine::PaymentText
