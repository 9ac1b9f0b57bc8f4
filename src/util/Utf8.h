// UTF-8 helpers: validity, and splitting text into user-perceived characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velotrine::Utf8 {

bool isValid(std::string_view bytes);
// The text's extended grapheme clusters, in order ("e" + U+0301 is one; CR LF is one).
// Invalid UTF-8 is first repaired with U+FFFD.
std::vector<std::string> characters(std::string_view text);
std::string lowercased(std::string_view text);
// The text with every invalid sequence replaced by U+FFFD.
std::string repaired(std::string_view text);
// The text between double quotes as a developer reads it in a debugger: backslash escapes for the
// quotation mark, the apostrophe, the backslash and control characters (\t, \n, \r, \0, others
// as \u{1B}).
std::string debugForm(std::string_view text);

} // namespace velotrine::Utf8
