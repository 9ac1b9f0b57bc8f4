// Depth is checked on the text first, so a hostile value costs one pass over its bytes and is never built.
#include "util/JsonReader.h"

#include "util/JsonTextScanner.h"

namespace velotrine::JsonReader {

namespace {

// Whether no point of `text` lies inside more than `limit` open brackets. Brackets inside strings
// do not count; in text that is not JSON the answer does not matter, the parse refuses it anyway.
bool nestsWithin(std::string_view text, int limit) {
    JsonTextScanner scanner;
    int depth = 0;
    for (char c : text) {
        if (!scanner.isStructure(c)) continue;
        if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

std::optional<Json> object(std::string_view text) {
    if (!nestsWithin(text, deepestNesting)) return std::nullopt;
    std::optional<Json> parsed(Json::parse(text.begin(), text.end(), nullptr, false));
    if (!parsed->is_object()) return std::nullopt;
    return parsed;
}

} // namespace velotrine::JsonReader
