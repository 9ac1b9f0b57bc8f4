// A string ends at the first quote that no backslash escapes; "\\" is an escaped backslash.
#include "util/JsonTextScanner.h"

namespace velotrine {

bool JsonTextScanner::isStructure(char c) {
    if (inString_) {
        if (escaped_) escaped_ = false;
        else if (c == '\\') escaped_ = true;
        else if (c == '"') inString_ = false;
        return false;
    }
    if (c == '"') {
        inString_ = true;
        return false;
    }
    return true;
}

} // namespace velotrine
