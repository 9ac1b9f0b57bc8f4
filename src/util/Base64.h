// Standard Base64 (RFC 4648 section 4) without line breaks.
#pragma once

#include <string>
#include <string_view>

namespace velotrine::Base64 {

std::string encoded(std::string_view bytes);

} // namespace velotrine::Base64
