// Paths written into URLs and URL-style keys.
#pragma once

#include <string>

namespace velotrine::PercentEncoding {

// Every byte outside the unreserved set and "/" as %XX (upper-case hexadecimal).
std::string path(const std::string& path);

} // namespace velotrine::PercentEncoding
