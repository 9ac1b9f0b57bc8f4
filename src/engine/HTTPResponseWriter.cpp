// The engine's fixed response head.
#include "engine/HTTPResponseWriter.h"

namespace velotrine::HTTPResponseWriter {

namespace {
// Header text may come from outside (a device's name): a line break must not start a new header.
std::string singleLine(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}
} // namespace

const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

std::string serialize(const HTTPResponse& response) {
    std::string out;
    out.reserve(256 + response.body.size());
    out += "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + singleLine(response.contentType) + "\r\n";
    out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) out += singleLine(name) + ": " + singleLine(value) + "\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}

} // namespace velotrine::HTTPResponseWriter
