// Texts written as a developer reads them in a debugger: between double quotes, with backslash escapes.
#pragma once

#include <string>
#include <string_view>

namespace velotrine::DebugText {

// `text` between straight double quotes; a backslash before a double quote, an apostrophe or a
// backslash; \t, \n, \r and \0 for those characters; every other ASCII control character as
// \u{XX} in capital hexadecimal digits. Everything else stays as it is.
std::string quoted(std::string_view text);

} // namespace velotrine::DebugText
