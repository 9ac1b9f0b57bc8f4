// The escapes of a debug string.
#include "util/DebugText.h"

#include <fmt/format.h>

namespace velotrine::DebugText {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char byte : text) {
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) out += fmt::format("\\u{{{:02X}}}", byte);
            else out.push_back(static_cast<char>(byte));
        }
    }
    return out + "\"";
}

} // namespace velotrine::DebugText
