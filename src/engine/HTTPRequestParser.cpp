// The engine's request framing: a head ended by CR LF CR LF, then Content-Length body bytes.
#include "engine/HTTPRequestParser.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "util/JsonReader.h"
#include "util/Numbers.h"
#include "util/RequestTarget.h"
#include "util/Utf8.h"

namespace velotrine::HTTPRequestParser {

namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        auto at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + separator.size());
    }
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    for (auto piece : split(line, " ")) {
        if (!piece.empty()) out.push_back(piece);
    }
    return out;
}

std::string lowercasedASCII(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A header line split at its first colon, empty pieces dropped: a name and a value, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> header(std::string_view line) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto name = line.substr(0, colon);
    auto value = line.substr(colon + 1);
    if (name.empty() || value.empty()) return std::nullopt;
    return std::pair{name, value};
}

// A negative or overflowing length means no body.
std::size_t contentLength(std::string_view value) {
    auto number = Numbers::parseInteger(Numbers::trimBlanks(value));
    return number && *number > 0 ? static_cast<std::size_t>(*number) : 0;
}

Json bodyObject(std::string_view bytes) { return JsonReader::object(bytes).value_or(Json::object()); }

} // namespace

std::optional<ParsedRequest> parse(std::string_view buffer) {
    auto headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return std::nullopt;
    std::string_view head = buffer.substr(0, headEnd);
    if (!Utf8::isValid(head)) return std::nullopt;

    auto lines = split(head, "\r\n");
    auto requestLine = words(lines.front());
    if (requestLine.size() < 2) return std::nullopt;

    ParsedRequest parsed;
    std::size_t length = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto field = header(lines[i]);
        if (!field) continue;
        std::string name = lowercasedASCII(field->first);
        if (name == "content-length") length = contentLength(field->second);
        else if (name == "origin") parsed.client.origin = std::string(Numbers::trimBlanks(field->second));
        else if (name == "host") parsed.client.host = std::string(Numbers::trimBlanks(field->second));
    }

    std::string_view rest = buffer.substr(headEnd + 4);
    if (rest.size() < length) return std::nullopt;

    HTTPRequest& request = parsed.request;
    request.method = std::string(requestLine[0]);
    std::string_view target = requestLine[1];
    if (auto url = RequestTarget::parse(target)) {
        request.path = std::move(url->path);
        request.query = std::move(url->query);
    } else {
        request.path = std::string(target);
    }
    request.body = bodyObject(rest.substr(0, length));
    return parsed;
}

} // namespace velotrine::HTTPRequestParser
