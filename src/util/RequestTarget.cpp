// URL references by RFC 3986's character classes, the way URL parsers refuse what they must.
#include "util/RequestTarget.h"

#include <cctype>

#include "util/Utf8.h"

namespace velotrine {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// unreserved, sub-delims, ":", "@", "/", "?", "#" and "%" (checked as an escape separately)
bool allowedInReference(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
    case '-': case '.': case '_': case '~':
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
    case ':': case '@': case '/': case '?': case '#': case '%':
        return true;
    default:
        return false;
    }
}

bool startsWithScheme(std::string_view text, std::size_t& schemeEnd) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ':') {
            schemeEnd = i + 1;
            return true;
        }
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

} // namespace

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!Utf8::isValid(out)) return std::nullopt;
    return out;
}

std::optional<RequestTarget> RequestTarget::parse(std::string_view target) {
    for (char c : target) {
        if (!allowedInReference(static_cast<unsigned char>(c))) return std::nullopt;
    }
    std::string_view rest = target;
    if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    std::optional<std::string_view> query;
    if (auto mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    std::size_t schemeEnd = 0;
    if (startsWithScheme(rest, schemeEnd)) rest.remove_prefix(schemeEnd);
    if (rest.substr(0, 2) == "//") {
        auto slash = rest.find('/', 2);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }

    RequestTarget result;
    auto path = percentDecoded(rest);
    if (!path) return std::nullopt;
    result.path = std::move(*path);
    if (query && !query->empty()) {
        std::string_view items = *query;
        while (true) {
            auto amp = items.find('&');
            std::string_view item = items.substr(0, amp);
            auto equals = item.find('=');
            auto name = percentDecoded(item.substr(0, equals));
            auto value = equals == std::string_view::npos ? std::optional<std::string>("")
                                                          : percentDecoded(item.substr(equals + 1));
            if (!name || !value) return std::nullopt;
            result.query[*name] = *value;
            if (amp == std::string_view::npos) break;
            items.remove_prefix(amp + 1);
        }
    }
    return result;
}

} // namespace velotrine
