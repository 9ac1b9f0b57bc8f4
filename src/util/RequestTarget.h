// The path and query of an HTTP request target, percent-decoded.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velotrine {

struct RequestTarget {
    std::string path;
    std::map<std::string, std::string> query; // an item without "=" maps to ""; the last of a repeated name wins

    // The target read as a URL reference (origin form "/a?b", or absolute "http://h/a?b").
    // Nothing when it is not one: characters a URL may not hold (blanks, quotes, non-ASCII),
    // a broken percent escape, or decoded bytes that are not UTF-8.
    static std::optional<RequestTarget> parse(std::string_view target);
};

// `text` with every %XX escape replaced by its byte; nothing for a broken escape or non-UTF-8 result.
std::optional<std::string> percentDecoded(std::string_view text);

} // namespace velotrine
