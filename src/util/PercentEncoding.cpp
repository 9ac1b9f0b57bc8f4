// Bytes, not characters: a UTF-8 name becomes one escape per byte, as URLs want.
#include "util/PercentEncoding.h"

#include <cctype>
#include <cstring>

namespace velotrine::PercentEncoding {

std::string path(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace velotrine::PercentEncoding
